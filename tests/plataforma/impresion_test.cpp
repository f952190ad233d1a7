#include "plataforma/impresion.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "plataforma/fuente_fija.h"
#include "plataforma/lenguaje.h"
#include "soporte/carpeta_temporal.h"
#include "soporte/texto_pdf.h"

using namespace plataforma;

namespace {

using soporte::Pagina;
using soporte::Paginas;
using soporte::TextoDePdf;
using soporte::UnBlanco;

class ImpresionPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf = dir.En("lista.pdf");
    EligeSalidaPdf(eleccion, pdf);
  }
  EleccionImpresora eleccion;
  soporte::CarpetaTemporal dir;
  std::string pdf;
};

}  // namespace

TEST_F(ImpresionPdf, UnaListaSeLeeDeVueltaDelPdf) {
  EXPECT_EQ(pdf, ImpresoraActual(eleccion));
  {
    DocumentoImpreso d(eleccion);
    d.FuenteFija(10, true);
    d.Linea("LISTAS VALIDAS");
    d.Linea("");
    d.FuenteFija(10, false);
    d.Linea("EA1ABC      CONCURSANTE: AÑO 2024 €");
    d.Linea("EA4XYZ      120 QSO");
    d.NuevaPagina();
    d.Linea("SEGUNDA PAGINA");
    EXPECT_EQ(2, d.Pagina());
    d.Fin();
  }
  const std::string t = TextoDePdf(pdf);
  ASSERT_EQ(2u, Paginas(t)) << t;
  const std::string p1 = UnBlanco(Pagina(t, 1));
  EXPECT_NE(std::string::npos, p1.find("LISTAS VALIDAS")) << t;
  EXPECT_NE(std::string::npos, p1.find("EA1ABC CONCURSANTE: AÑO 2024 €")) << t;
  EXPECT_NE(std::string::npos, p1.find("EA4XYZ")) << t;
  EXPECT_LT(p1.find("LISTAS VALIDAS"), p1.find("EA1ABC"));
  EXPECT_LT(p1.find("EA1ABC"), p1.find("EA4XYZ"));
  EXPECT_NE(std::string::npos, Pagina(t, 2).find("SEGUNDA PAGINA")) << t;
}

TEST_F(ImpresionPdf, UnaPaginaLlenaSigueEnLaSiguienteSinPerderLineas) {
  {
    DocumentoImpreso d(eleccion);
    d.FuenteFija(10, false);
    for (int i = 1; i <= 200; ++i) d.Linea("LINEA " + ConCeros(i, 3));
    d.Fin();
  }
  const std::string t = TextoDePdf(pdf);
  EXPECT_GE(Paginas(t), 3u);
  std::size_t desde = 0;
  for (int i = 1; i <= 200; ++i) {
    const std::size_t p = t.find("LINEA " + ConCeros(i, 3), desde);
    ASSERT_NE(std::string::npos, p) << "falta la línea " << i;
    desde = p;
  }
  // The first page is full before the second starts.
  EXPECT_NE(std::string::npos, Pagina(t, 1).find("LINEA 050"));
}

namespace {

// Ten millimetres, in points: the least margin on every side.
constexpr double kDiezMm = 10 / 25.4 * 72;

struct Hoja {
  Papel papel;
  const char* nombre;
  double ancho, alto;  // upright, in points
};
constexpr Hoja kHojas[] = {{Papel::A4, "A4", 595.28, 841.89}, {Papel::Carta, "Carta", 612, 792}};

// `n` numbered words of five characters, "<letra>001 <letra>002 ...".
std::string Palabras(char letra, int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += (i > 1 ? " " : "") + std::string(1, letra) + ConCeros(i, 3);
  return t;
}

std::string Unidas(const std::vector<soporte::PalabraPdf>& palabras) {
  std::string t;
  for (const auto& p : palabras) t += p.texto;
  return t;
}

}  // namespace

// A line wider than the paper goes on in indented lines: prose breaks
// between its words, a word wider than the line between its characters;
// nothing is lost, and everything stays inside the margins, on either paper.
TEST(ImpresionLineasLargas, SeParteSinPerderNadaDentroDeLosMargenes) {
  for (const Hoja& hoja : kHojas) {
    SCOPED_TRACE(hoja.nombre);
    soporte::CarpetaTemporal dir;
    EleccionImpresora eleccion;
    EligeSalidaPdf(eleccion, dir.En("largas.pdf"), hoja.papel);
    const std::string prosa = Palabras('p', 60);  // 299 characters
    std::string numeros;
    for (int i = 0; i < 25; ++i) numeros += "0123456789";
    const std::string sangrada = "   " + Palabras('s', 40);
    {
      DocumentoImpreso d(eleccion);
      d.FuenteFija(10, false);
      d.Linea(prosa);
      d.Linea(numeros);
      d.Linea(sangrada + "      ");  // trailing blanks make no empty line
      d.Linea("FIN");
      d.Fin();
    }
    const std::vector<soporte::PalabraPdf> palabras = soporte::PalabrasDePdf(eleccion.pdf);
    ASSERT_FALSE(palabras.empty());
    EXPECT_NEAR(hoja.ancho, palabras[0].anchoPagina, 0.5);
    EXPECT_NEAR(hoja.alto, palabras[0].altoPagina, 0.5);
    for (const auto& p : soporte::FueraDeMargenes(palabras, kDiezMm))
      ADD_FAILURE() << p.texto << " en " << p.xMin << "," << p.yMin << " - " << p.xMax << "," << p.yMax;
    const double izquierda = palabras[0].xMin;
    EXPECT_GE(izquierda, kDiezMm);

    // The prose: every word, in order, on more than one line; each
    // continuation starts four characters in.
    std::vector<soporte::PalabraPdf> deProsa(palabras.begin(), palabras.begin() + 60);
    EXPECT_EQ(prosa, [&] {
      std::string t;
      for (const auto& p : deProsa) t += (t.empty() ? "" : " ") + p.texto;
      return t;
    }());
    const double caracter = deProsa[0].Ancho() / 4;
    int lineas = 1;
    for (std::size_t i = 1; i < deProsa.size(); ++i) {
      if (deProsa[i].yMin <= deProsa[i - 1].yMin) continue;
      ++lineas;
      EXPECT_NEAR(izquierda + 4 * caracter, deProsa[i].xMin, 0.5) << deProsa[i].texto;
    }
    EXPECT_GE(lineas, 4);

    // The word wider than the line: its pieces make it up again, the
    // continuation indented like the prose's.
    std::vector<soporte::PalabraPdf> deNumeros;
    std::size_t i = 60;
    for (; i < palabras.size() && palabras[i].texto.find_first_not_of("0123456789") == std::string::npos; ++i)
      deNumeros.push_back(palabras[i]);
    ASSERT_GE(deNumeros.size(), 2u);
    EXPECT_EQ(numeros, Unidas(deNumeros));
    EXPECT_NEAR(izquierda, deNumeros[0].xMin, 0.5);
    EXPECT_NEAR(izquierda + 4 * caracter, deNumeros[1].xMin, 0.5);

    // An indented line: its continuation goes four characters further in
    // than its own text.
    ASSERT_GT(palabras.size(), i + 40);
    EXPECT_EQ("s001", palabras[i].texto);
    EXPECT_NEAR(izquierda + 3 * caracter, palabras[i].xMin, 0.5);
    for (std::size_t k = i + 1; k < i + 40; ++k)
      if (palabras[k].yMin > palabras[k - 1].yMin) EXPECT_NEAR(izquierda + 7 * caracter, palabras[k].xMin, 0.5);
    ASSERT_EQ(i + 41, palabras.size());
    EXPECT_EQ("FIN", palabras.back().texto);
    // "FIN" follows on the very next line: no empty line for the blanks.
    EXPECT_NEAR(12.0, palabras.back().yMin - palabras[i + 39].yMin, 0.05);
  }
}

// Wrapped lines one after another across several pages: the page breaks
// fall between the pieces of a line too, and no piece is lost there.
TEST_F(ImpresionPdf, LaContinuacionDeUnaLineaPasaALaPaginaSiguiente) {
  std::vector<std::string> lineas;
  for (char letra = 'a'; letra <= 'z'; ++letra) lineas.push_back(Palabras(letra, 36));  // three printed lines each
  {
    DocumentoImpreso d(eleccion);
    d.FuenteFija(10, false);
    for (const std::string& l : lineas) d.Linea(l);
    d.Fin();
  }
  const std::vector<soporte::PalabraPdf> palabras = soporte::PalabrasDePdf(pdf);
  std::string todo;
  bool pasaPartida = false;
  for (std::size_t i = 0; i < palabras.size(); ++i) {
    todo += (i ? " " : "") + palabras[i].texto;
    // A page that starts with a word other than a line's first.
    if (i > 0 && palabras[i].pagina != palabras[i - 1].pagina && palabras[i].texto.substr(1) != "001")
      pasaPartida = true;
  }
  std::string esperado;
  for (const std::string& l : lineas) esperado += (esperado.empty() ? "" : " ") + l;
  EXPECT_EQ(esperado, todo);
  EXPECT_GE(palabras.back().pagina, 2u);
  EXPECT_TRUE(pasaPartida);
  EXPECT_TRUE(soporte::FueraDeMargenes(palabras, kDiezMm).empty());
}

// A line of thousands of characters, of words or of one single word, goes
// on over several pages with nothing lost.
TEST_F(ImpresionPdf, UnaLineaDeMilesDeCaracteresLlegaEntera) {
  std::string palabras;
  for (int i = 1; i <= 8000; ++i) palabras += (i > 1 ? " " : "") + ConCeros(i, 5);  // 47,999 characters
  std::string unaSola;
  for (int i = 0; i < 600; ++i) unaSola += "ABCDEFGHIJ";
  {
    DocumentoImpreso d(eleccion);
    d.FuenteFija(10, false);
    d.Linea(palabras);
    d.Linea(unaSola);
    d.Fin();
  }
  const std::vector<soporte::PalabraPdf> leidas = soporte::PalabrasDePdf(pdf);
  ASSERT_GT(leidas.size(), 8000u);
  std::string texto;
  for (std::size_t i = 0; i < 8000; ++i) texto += (i ? " " : "") + leidas[i].texto;
  EXPECT_EQ(palabras, texto);
  EXPECT_EQ(unaSola, Unidas({leidas.begin() + 8000, leidas.end()}));
  EXPECT_GE(leidas.back().pagina, 5u);
  EXPECT_TRUE(soporte::FueraDeMargenes(leidas, kDiezMm).empty());
}

// The size for lines whose columns matter: the largest that fits the widest
// line upright, up to the most asked for; landscape where upright would be
// under the least; the least where not even landscape holds the line.
TEST(FormatoParaColumnas, ElMayorTamanoQueCabeSinBajarDelMinimo) {
  struct Caso {
    int caracteres;
    Orientacion orientacion;
    bool enElMaximo, enElMinimo;
  };
  const Caso casos[] = {
      {0, Orientacion::Vertical, true, false},    {80, Orientacion::Vertical, true, false},
      {100, Orientacion::Vertical, false, false}, {140, Orientacion::Vertical, false, false},
      {200, Orientacion::Apaisada, false, false}, {400, Orientacion::Apaisada, false, true},
  };
  // Every character of the face advances by this share of the size.
  const double ems = 1233.0 / 2048;
  for (const Hoja& hoja : kHojas) {
    EleccionImpresora eleccion;
    EligeSalidaPdf(eleccion, "/nunca/se/escribe.pdf", hoja.papel);
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(hoja.nombre) + " " + std::to_string(c.caracteres));
      // The widest line decides; blanks at the end take no room.
      const std::vector<std::string> lineas = {"corta", std::string(c.caracteres, 'M') + "      ", "otra"};
      const FormatoColumnas f = FormatoParaColumnas(eleccion, lineas, 10, 6);
      EXPECT_EQ(c.orientacion, f.orientacion);
      if (c.enElMaximo) EXPECT_DOUBLE_EQ(10, f.puntos);
      if (c.enElMinimo) EXPECT_DOUBLE_EQ(6, f.puntos);
      EXPECT_GE(f.puntos, 6);
      EXPECT_LE(f.puntos, 10);
      const double ancho =
          (f.orientacion == Orientacion::Vertical ? hoja.ancho : hoja.alto) - 2 * kMargenMm / 25.4 * 72;
      if (!c.enElMinimo) EXPECT_LE(c.caracteres * ems * f.puntos, ancho);
      if (!c.enElMaximo && !c.enElMinimo) EXPECT_GT(c.caracteres * ems * (f.puntos + 0.2), ancho);
    }
  }
}

TEST(FormatoParaColumnas, SinImpresoraEsUnErrorDeImpresora) {
  if (!ImpresoraPredeterminada().empty()) GTEST_SKIP() << "esta máquina tiene impresora";
  EXPECT_THROW(FormatoParaColumnas(EleccionImpresora{}, {"x"}, 10, 6), ErrorImpresora);
}

TEST_F(ImpresionPdf, CancelarAbandonaElDocumento) {
  DocumentoImpreso d(eleccion);
  d.Linea("x");
  d.Cancela();
  EXPECT_THROW(d.Linea("y"), ErrorImpresora);
  EXPECT_THROW(d.NuevaPagina(), ErrorImpresora);
  d.Cancela();
  d.Fin();  // nothing more happens
}

TEST_F(ImpresionPdf, UnDocumentoSinTerminarSeCancelaSinRomperNada) {
  { DocumentoImpreso d(eleccion); d.Linea("x"); }
  DocumentoImpreso otro(eleccion);
  otro.Linea("otro");
  otro.Fin();
  EXPECT_NE(std::string::npos, TextoDePdf(pdf).find("otro"));
}

TEST_F(ImpresionPdf, UnPdfImposibleEsUnErrorDeImpresora) {
  EligeSalidaPdf(eleccion, dir.En("no/hay/carpeta.pdf"));
  EXPECT_THROW(DocumentoImpreso d(eleccion), ErrorImpresora);
}

// Measured, not taken from the face's name: every character advances by the
// same width, bold or not, and the size is the one asked for.
TEST(FuenteDePasoFijo, TodasLasLetrasAvanzanIgual) {
  for (bool negrita : {false, true}) {
    const QFont f = FuenteDePasoFijo(10, negrita);
    EXPECT_EQ(negrita, f.bold());
    EXPECT_FALSE(f.italic());
    EXPECT_DOUBLE_EQ(10.0, f.pointSizeF());
    EXPECT_TRUE(QFontInfo(f).fixedPitch());
    const QFontMetricsF m(f);
    const double ancho = m.horizontalAdvance(QChar('M'));
    EXPECT_GT(ancho, 0.0);
    for (QChar c : QStringLiteral("iIlW.1 Ñé€"))
      EXPECT_NEAR(ancho, m.horizontalAdvance(c), 1e-6) << negrita << " " << QString(c).toStdString();
    EXPECT_NEAR(10 * ancho, m.horizontalAdvance(QStringLiteral("iiiiiWWWWW")), 1e-3);
  }
}

TEST(Impresoras, ElegirUnaQueNoExisteNoCambiaLaActual) {
  EleccionImpresora eleccion;
  const std::string antes = ImpresoraActual(eleccion);
  EXPECT_FALSE(EligeImpresora(eleccion, "Impresora que no existe"));
  EXPECT_EQ(antes, ImpresoraActual(eleccion));
  const auto lista = Impresoras();
  EXPECT_EQ(!lista.empty(), HayImpresoras());
  if (!lista.empty()) {
    EXPECT_TRUE(EligeImpresora(eleccion, lista.back()));
    EXPECT_EQ(lista.back(), ImpresoraActual(eleccion));
    UsaImpresoraPredeterminada(eleccion);
    EXPECT_EQ(antes, ImpresoraActual(eleccion));
  }
}

TEST(Impresoras, SinImpresoraSeDiceYNoSeRompeNada) {
  EleccionImpresora eleccion;
  if (!ImpresoraPredeterminada().empty()) GTEST_SKIP() << "esta máquina tiene impresora";
  EXPECT_EQ("", ImpresoraActual(eleccion));
  try {
    DocumentoImpreso d(eleccion);
    ADD_FAILURE() << "un documento sin impresora no debe empezar";
  } catch (const ErrorImpresora& e) {
    EXPECT_STRNE("", e.what());
  }
}
