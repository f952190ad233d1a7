#pragma once
// Reading back the text of a PDF printed by a test.
#include <cstddef>
#include <string>
#include <vector>

namespace soporte {
// Text of a PDF as pdftotext reads it; pages are separated by form feeds.
std::string TextoDePdf(const std::string& ruta);
// The same text with every run of blanks made one blank (pdftotext
// reproduces columns only roughly).
std::string UnBlanco(const std::string& t);
// Number of pages (pdftotext ends every page with a form feed).
std::size_t Paginas(const std::string& texto);
// The text of one page (1-based).
std::string Pagina(const std::string& texto, std::size_t n);

// Whether a line of the text holds that line and nothing else (runs of
// blanks counted as one, blanks at the ends left out): printed whole.
bool HayLineaEntera(const std::string& texto, const std::string& linea);
// Whether the words of `linea` (split at blanks) follow one another in the
// text, wherever its lines and pages break: printed, maybe wrapped, with
// nothing lost.
bool PalabrasSeguidas(const std::string& texto, const std::string& linea);

// One word of a PDF with its box in points, as pdftotext -bbox finds it.
struct PalabraPdf {
  std::size_t pagina = 0;  // 1-based
  std::string texto;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double anchoPagina = 0, altoPagina = 0;  // of the word's page
  double Ancho() const { return xMax - xMin; }
};
std::vector<PalabraPdf> PalabrasDePdf(const std::string& ruta);
// The words that lie closer than `margen` points to an edge of their page.
std::vector<PalabraPdf> FueraDeMargenes(const std::vector<PalabraPdf>& palabras, double margen);
}  // namespace soporte
