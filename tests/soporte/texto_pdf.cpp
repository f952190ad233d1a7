/*
 * Reads back the text of a PDF by running pdftotext through SalidaDe, then checks that text.
 * TextoDePdf gives the layout text. Paginas and Pagina split it at form feeds, and HayLineaEntera
 * and PalabrasSeguidas compare lines or words after blanks are collapsed. PalabrasDePdf instead
 * runs pdftotext -bbox and pulls each word's box and its page's size out of the output with
 * regexes, so FueraDeMargenes can test words against the page edges. When pdftotext cannot be
 * started, the output is empty and every check sees no text.
 */
#include "soporte/texto_pdf.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include "soporte/procesos.h"

namespace soporte {

std::string TextoDePdf(const std::string& ruta) {
  Orden orden;
  orden.argumentos = {"pdftotext", "-enc", "UTF-8", "-layout", ruta, "-"};
  return SalidaDe(orden);
}

std::string UnBlanco(const std::string& t) {
  std::string r;
  for (char c : t)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  return r;
}

std::size_t Paginas(const std::string& texto) {
  return static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\f'));
}

std::string Pagina(const std::string& texto, std::size_t n) {
  std::size_t inicio = 0;
  // Each step moves past one more form feed: page 1 starts at 0, and page 3 starts after the
  // second form feed.
  for (std::size_t i = 1; i < n; ++i) inicio = texto.find('\f', inicio) + 1;
  // With no form feed after the page, npos minus inicio takes the rest of the text.
  return texto.substr(inicio, texto.find('\f', inicio) - inicio);
}

namespace {

std::vector<std::string> Palabras(const std::string& t) {
  std::vector<std::string> r;
  std::string palabra;
  for (char c : t) {
    // Line and page breaks split words like blanks do, so a wrapped line still matches in
    // PalabrasSeguidas.
    if (c == ' ' || c == '\n' || c == '\f' || c == '\r' || c == '\t') {
      if (!palabra.empty()) r.push_back(std::move(palabra));
      palabra.clear();
    } else {
      palabra += c;
    }
  }
  if (!palabra.empty()) r.push_back(std::move(palabra));
  return r;
}

std::string Recorta(const std::string& t) {
  const std::size_t inicio = t.find_first_not_of(' ');
  if (inicio == std::string::npos) return {};
  return t.substr(inicio, t.find_last_not_of(' ') - inicio + 1);
}

}  // namespace

bool HayLineaEntera(const std::string& texto, const std::string& linea) {
  const std::string buscada = Recorta(UnBlanco(linea));
  std::size_t inicio = 0;
  // The `<=` also checks the last piece when no separator ends the text.
  while (inicio <= texto.size()) {
    std::size_t fin = texto.find_first_of("\n\f", inicio);
    if (fin == std::string::npos) fin = texto.size();
    // Text lines are collapsed and trimmed like the searched line, so "  Total   12 " matches
    // "Total 12".
    if (Recorta(UnBlanco(texto.substr(inicio, fin - inicio))) == buscada) return true;
    inicio = fin + 1;
  }
  return false;
}

bool PalabrasSeguidas(const std::string& texto, const std::string& linea) {
  const std::vector<std::string> todas = Palabras(texto);
  const std::vector<std::string> buscadas = Palabras(linea);
  if (buscadas.empty()) return true;
  return std::search(todas.begin(), todas.end(), buscadas.begin(), buscadas.end()) != todas.end();
}

std::vector<PalabraPdf> FueraDeMargenes(const std::vector<PalabraPdf>& palabras, double margen) {
  std::vector<PalabraPdf> r;
  for (const PalabraPdf& p : palabras)
    if (p.xMin < margen || p.yMin < margen || p.xMax > p.anchoPagina - margen || p.yMax > p.altoPagina - margen)
      r.push_back(p);
  return r;
}

namespace {
// pdftotext writes a point whatever the locale.
double Numero(const std::string& t) {
  double v = 0;
  // On a parse failure from_chars leaves v untouched, so an unreadable number gives 0.
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}
}  // namespace

std::vector<PalabraPdf> PalabrasDePdf(const std::string& ruta) {
  Orden orden;
  orden.argumentos = {"pdftotext", "-enc", "UTF-8", "-bbox", ruta, "-"};
  const std::string html = SalidaDe(orden);
  static const std::regex tamano(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
  static const std::regex palabra(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PalabraPdf> r;
  std::size_t pagina = 0;
  std::size_t desde = 0;
  for (;;) {
    // Words are searched only inside their own page element, so each carries that page's number
    // and size.
    const std::size_t inicio = html.find("<page ", desde);
    if (inicio == std::string::npos) break;
    const std::size_t fin = html.find("</page>", inicio);
    ++pagina;
    const std::string trozo = html.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
    double ancho = 0, alto = 0;
    // Without a size attribute, the width and height stay 0.
    if (std::smatch m; std::regex_search(trozo, m, tamano)) {
      ancho = Numero(m[1].str());
      alto = Numero(m[2].str());
    }
    for (std::sregex_iterator i(trozo.begin(), trozo.end(), palabra), e; i != e; ++i) {
      const std::smatch& m = *i;
      // Groups 1 to 4 are the box. Group 5 is the word's text exactly as the output writes it,
      // with no decoding.
      r.push_back({pagina, m[5].str(), Numero(m[1].str()), Numero(m[2].str()), Numero(m[3].str()), Numero(m[4].str()),
                   ancho, alto});
    }
    if (fin == std::string::npos) break;
    desde = fin;
  }
  return r;
}

}  // namespace soporte
