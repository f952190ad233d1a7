/*
 * Tests for the window helpers: blank and numeric field checks and the message boxes they raise,
 * scaling of controls on maximise and restore, printer choice, and printing a list to PDF. Message
 * boxes are scripted through soporte::Mensajes: a test calls Espera before the call that shows a
 * box, then reads the boxes shown from Cajas to check title, icon and text. Printing tests send
 * output to a PDF in a temporary folder through EligeSalidaPdf. They read back its text, page
 * count and word positions to check page breaks, fixed pitch, orientation and margins.
 */
#include "common/ventanas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "plataforma/impresion.h"
#include "soporte/carpeta_temporal.h"
#include "soporte/mensajes_guion.h"
#include "soporte/texto_pdf.h"

namespace {

using plataforma::Icono;
using plataforma::Respuesta;

// Only the empty string and strings of spaces count as blank, and a blank field is emptied ("   "
// becomes ""). A lone tab is not blank and, like any field that is not blank, is left untouched.
TEST(CamposDeVentana, EsCampoEnBlanco) {
  struct Caso {
    std::string entrada;
    bool blanco;
    std::string despues;
  };
  for (const auto& c : {Caso{"", true, ""}, Caso{"   ", true, ""}, Caso{" A ", false, " A "},
                        Caso{"\t", false, "\t"}}) {
    std::string t = c.entrada;
    EXPECT_EQ(c.blanco, EsCampoEnBlanco(t)) << "[" << c.entrada << "]";
    EXPECT_EQ(c.despues, t);
  }
}

// Empty and all-space inputs are accepted and rewritten to "0". Every other accepted input, a lone
// "-" included, keeps its text, and no message box is shown.
TEST(CamposDeVentana, VerificaFormatoNumericoAceptaNumerosYBlancos) {
  for (std::string entrada : {"", "   ", "-", "12", "-12", "3.5"}) {
    std::string t = entrada;
    EXPECT_TRUE(VerificaFormatoNumerico(t)) << "[" << entrada << "]";
    // find_first_not_of(' ') returns npos both for "" and for "   ", so this one branch covers
    // both blank inputs.
    if (entrada.find_first_not_of(' ') == std::string::npos)
      EXPECT_EQ("0", t);
    else
      EXPECT_EQ(entrada, t);
  }
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}

TEST(CamposDeVentana, VerificaFormatoNumericoRechazaConMensaje) {
  // The box is set up before the call. A rejected text ("1A") comes back unchanged, and exactly
  // one box is shown.
  soporte::Mensajes().Espera(Respuesta::Aceptar, ".- ERROR en FORMATO NUMERICO");
  std::string t = "1A";
  EXPECT_FALSE(VerificaFormatoNumerico(t));
  EXPECT_EQ("1A", t);
  ASSERT_EQ(1u, soporte::Mensajes().Cajas().size());
  // The title is compared with its trailing space, so the space is part of what the box must show.
  EXPECT_EQ("VERIFICAR NUMERO ", soporte::Mensajes().Cajas()[0].titulo);
  EXPECT_EQ(Icono::Pregunta, soporte::Mensajes().Cajas()[0].icono);
}

TEST(CamposDeVentana, AvisaDatoEnBlancoConElNombreDelCampo) {
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Este dato no se puede dejar en blanco");
  // The field name passed in becomes the box title.
  AvisaDatoEnBlanco("EDICION");
  EXPECT_EQ("EDICION", soporte::Mensajes().Cajas().at(0).titulo);
  EXPECT_EQ(Icono::Pregunta, soporte::Mensajes().Cajas().at(0).icono);
}

// The 600 and 900 passed match the window's starting height and width. After resizing to 1200 by
// 900, x and width scale by 1200/900 = 4/3 (90 becomes 120, 180 becomes 240), and y and height
// scale by 900/600 = 1.5 (60 becomes 90, 30 becomes 45). The 9-point font becomes 9 × 4/3 = 12.
// Restoring brings back the exact starting values.
TEST(Redimensiona, MaximizarYRestaurarSinLayout) {
  QWidget ventana;
  ventana.resize(900, 600);
  auto* boton = new QPushButton("X", &ventana);
  boton->setGeometry(90, 60, 180, 30);
  QFont f = boton->font();
  f.setPointSizeF(9);
  boton->setFont(f);

  ventana.resize(1200, 900);
  RedimensionaControles(&ventana, 600, 900, true);
  EXPECT_EQ(QRect(120, 90, 240, 45), boton->geometry());
  EXPECT_NEAR(12.0, boton->font().pointSizeF(), 0.01);

  ventana.resize(900, 600);
  RedimensionaControles(&ventana, 600, 900, false);
  EXPECT_EQ(QRect(90, 60, 180, 30), boton->geometry());
  EXPECT_NEAR(9.0, boton->font().pointSizeF(), 0.01);
}

// Window a is scaled by 2 (900 by 600 to 1800 by 1200), so 90,60,90,30 becomes 180,120,180,60.
// Maximising b with other base sizes in between must not disturb a's restore, so the factors are
// kept per window.
TEST(Redimensiona, CadaVentanaGuardaSuPropioTamanoMaximizado) {
  // Another window maximised in between must not change the factors of the
  // first one when it is restored.
  QWidget a, b;
  a.resize(900, 600);
  auto* etiqueta = new QLabel("A", &a);
  etiqueta->setGeometry(90, 60, 90, 30);
  a.resize(1800, 1200);
  RedimensionaControles(&a, 600, 900, true);
  EXPECT_EQ(QRect(180, 120, 180, 60), etiqueta->geometry());
  b.resize(400, 300);
  RedimensionaControles(&b, 150, 200, true);
  a.resize(900, 600);
  RedimensionaControles(&a, 600, 900, false);
  EXPECT_EQ(QRect(90, 60, 90, 30), etiqueta->geometry());
}

// Geometry inside a layout is left to the layout, so only the font is checked. With a base of 500
// by 500 and a window 1000 wide, the 10-point font becomes 10 × 1000/500 = 20, and it returns to
// 10 on restore.
TEST(Redimensiona, ControlesEnLayoutSoloCambianLaFuente) {
  QWidget ventana;
  auto* layout = new QVBoxLayout(&ventana);
  auto* boton = new QPushButton("X");
  layout->addWidget(boton);
  QFont f = boton->font();
  f.setPointSizeF(10);
  boton->setFont(f);
  ventana.resize(1000, 500);
  RedimensionaControles(&ventana, 500, 500, true);
  EXPECT_NEAR(20.0, boton->font().pointSizeF(), 0.01);
  RedimensionaControles(&ventana, 500, 500, false);
  EXPECT_NEAR(10.0, boton->font().pointSizeF(), 0.01);
}

// An unknown printer name leaves the current choice as it was.
TEST(Impresora, NombreDesconocidoNoCambiaLaActual) {
  plataforma::EleccionImpresora eleccion;
  const std::string antes = plataforma::ImpresoraActual(eleccion);
  EstableceImpresora(eleccion, "NO EXISTE NINGUNA IMPRESORA ASI");
  EXPECT_EQ(antes, plataforma::ImpresoraActual(eleccion));
}

// Each test gets its own temporary folder, and SetUp routes the printer choice to a PDF inside it.
class ImprimeListaPdf : public ::testing::Test {
 protected:
  void SetUp() override { plataforma::EligeSalidaPdf(eleccion, pdf); }
  plataforma::EleccionImpresora eleccion;
  soporte::CarpetaTemporal dir;
  // dir is declared before pdf, so the folder exists by the time pdf's initializer calls dir.En;
  // swapping the two members would use dir before it is built.
  std::string pdf = dir.En("lista.pdf");
};

TEST_F(ImprimeListaPdf, TituloEnMayusculasYLineas) {
  // The items of a list box, as a window prints them.
  QListWidget lista;
  lista.addItem(QString::fromUtf8("EA4ABC   1234"));
  lista.addItem(QString::fromUtf8("QQ1ÑAB   99"));
  ImprimeLista(eleccion, lista, "Clasificación por puntos");
  // The searched strings have single spaces, so the extracted text goes through UnBlanco first.
  // The title must come out uppercased, accented letters included.
  const std::string texto = soporte::UnBlanco(soporte::TextoDePdf(pdf));
  EXPECT_NE(std::string::npos, texto.find("CLASIFICACIÓN POR PUNTOS")) << texto;
  EXPECT_NE(std::string::npos, texto.find("EA4ABC 1234"));
  EXPECT_NE(std::string::npos, texto.find("QQ1ÑAB 99"));
  EXPECT_EQ(1u, soporte::Paginas(soporte::TextoDePdf(pdf)));
}

// With 61 lines, the 60th ends page 1 and the 61st opens page 2.
TEST_F(ImprimeListaPdf, SaltoForzadoTrasLaLinea60) {
  std::vector<std::string> lineas;
  for (int i = 1; i <= 61; ++i) lineas.push_back("LINEA" + std::to_string(i));
  ImprimeLista(eleccion, lineas, "t");
  const std::string texto = soporte::TextoDePdf(pdf);
  ASSERT_EQ(2u, soporte::Paginas(texto));
  EXPECT_NE(std::string::npos, soporte::Pagina(texto, 1).find("LINEA60"));
  EXPECT_NE(std::string::npos, soporte::Pagina(texto, 2).find("LINEA61"));
}

// An empty list still prints its uppercased title. Once spaces, newlines and form feeds are
// stripped, nothing else is left on the single page.
TEST_F(ImprimeListaPdf, ListaVaciaSoloTituloYLineaEnBlanco) {
  ImprimeLista(eleccion, std::vector<std::string>{}, "Bases concurso");
  const std::string texto = soporte::TextoDePdf(pdf);
  ASSERT_EQ(1u, soporte::Paginas(texto));
  std::string sinBlancos;
  for (char c : texto)
    if (c != ' ' && c != '\n' && c != '\f') sinBlancos += c;
  EXPECT_EQ("BASESCONCURSO", sinBlancos) << texto;
}

// The only forced break comes after the 60th item; later pages break only
// when they are full, so item 121 follows item 120 on the same page.
TEST_F(ImprimeListaPdf, UnSoloSaltoForzadoConDoscientasLineas) {
  std::vector<std::string> lineas;
  // The "FIN" suffix keeps each name unique as a substring; without it, "LINEA12" would also match
  // inside "LINEA120".
  for (int i = 1; i <= 200; ++i) lineas.push_back("LINEA" + std::to_string(i) + "FIN");
  ImprimeLista(eleccion, lineas, "t");
  const std::string texto = soporte::TextoDePdf(pdf);
  const std::size_t paginas = soporte::Paginas(texto);
  ASSERT_GE(paginas, 3u);
  EXPECT_NE(std::string::npos, soporte::Pagina(texto, 1).find("LINEA60FIN"));
  EXPECT_EQ(std::string::npos, soporte::Pagina(texto, 1).find("LINEA61FIN"));
  const std::string segunda = soporte::Pagina(texto, 2);
  EXPECT_NE(std::string::npos, segunda.find("LINEA61FIN"));
  EXPECT_NE(std::string::npos, segunda.find("LINEA120FIN"));
  EXPECT_NE(std::string::npos, segunda.find("LINEA121FIN"));
  for (int i = 1; i <= 200; ++i)
    EXPECT_NE(std::string::npos, texto.find("LINEA" + std::to_string(i) + "FIN")) << i;
}

// The list prints in a fixed-pitch face, whatever fonts the machine has:
// narrow and wide letters advance alike in the title (bold) and in the
// items, and every line is one fixed pitch (12 points at 10 points) below
// the one before it.
TEST_F(ImprimeListaPdf, PasoFijoMedidoEnLaHojaImpresa) {
  // All items are ten characters of narrow or wide glyphs. Under a fixed pitch, every word
  // measures the same as the first title word.
  const std::vector<std::string> items = {"IIIIIIIIII", "MMMMMMMMMM", "..........", "WWWWWWWWWW", "iiiiiiiiii",
                                          "1111111111"};
  ImprimeLista(eleccion, items, "llllllllll mmmmmmmmmm");
  const std::vector<soporte::PalabraPdf> palabras = soporte::PalabrasDePdf(pdf);
  // The title gives two words and each item one, so there are 8 words. palabras[0] and [1] are the
  // title, and palabras[2] is the first item.
  ASSERT_EQ(items.size() + 2, palabras.size());
  const double ancho = palabras[0].Ancho();
  // The lower bound stops a zero-width reading from passing the equal-width checks trivially.
  EXPECT_GT(ancho, 40.0);
  for (const auto& p : palabras) {
    EXPECT_EQ(1u, p.pagina) << p.texto;
    EXPECT_NEAR(ancho, p.Ancho(), 0.05) << p.texto;
  }
  EXPECT_EQ("LLLLLLLLLL", palabras[0].texto);
  // Title, empty line, then the items: each item 12 points below the one
  // before it, the first 24 points below the title.
  EXPECT_NEAR(24.0, palabras[2].yMax - palabras[0].yMax, 0.05);
  for (std::size_t i = 3; i < palabras.size(); ++i)
    EXPECT_NEAR(12.0, palabras[i].yMax - palabras[i - 1].yMax, 0.05) << palabras[i].texto;
}

// The title and the 60 items that precede the forced break fill page 1,
// and the lines that follow start at the top of page 2.
TEST_F(ImprimeListaPdf, LasSesentaPrimerasCabenEnLaPrimeraHoja) {
  std::vector<std::string> lineas;
  for (int i = 1; i <= 70; ++i) lineas.push_back("L" + std::to_string(i));
  ImprimeLista(eleccion, lineas, "t");
  const std::vector<soporte::PalabraPdf> palabras = soporte::PalabrasDePdf(pdf);
  // Word 0 is the title and words 1 to 60 are L1 to L60, all on page 1. Word 61 (L61) must start
  // page 2 at the same height the title had on page 1.
  ASSERT_EQ(71u, palabras.size());
  for (std::size_t i = 0; i < palabras.size(); ++i) EXPECT_EQ(i <= 60 ? 1u : 2u, palabras[i].pagina) << i;
  EXPECT_NEAR(palabras[0].yMax, palabras[61].yMax, 0.05);
}

// Numbered words of five characters: "<letra>001 <letra>002 ...".
std::string Palabras(char letra, int n) {
  std::string t;
  char numero[8];
  for (int i = 1; i <= n; ++i) {
    // Each word is a letter and three digits, four characters, which fits in the 8-byte buffer
    // with its terminator. n words joined by single spaces make 5n − 1 characters: 40 give 199 and
    // 80 give 399.
    std::snprintf(numero, sizeof numero, "%c%03d", letra, i);
    t += (i > 1 ? " " : "") + std::string(numero);
  }
  return t;
}

// No character of a printed list is lost on either paper: each line whose
// columns matter stays whole on one line (the size fits the widest such
// line, upright while it can, else landscape; one too wide even so wraps
// as prose does), prose wraps with every word kept in order, and nothing
// comes closer than 10 mm to an edge.
TEST(ImprimeListaLineasLargas, NingunCaracterSePierde) {
  // regla is ten blocks of "----+----" plus a digit, 100 characters, and unidades is also 100. A
  // single lost column shows up in either.
  std::string regla, unidades;
  for (int i = 1; i <= 10; ++i) {
    regla += "----+----" + std::to_string(i % 10);
    unidades += "1234567890";
  }
  const std::string doscientas = Palabras('c', 40);  // 199 characters
  const std::string demasiadas = Palabras('x', 80);  // 399 characters
  const std::string prosa = Palabras('p', 60);
  using F = FormaLinea;
  struct Caso {
    const char* nombre;
    std::vector<LineaImpresa> lineas;
    bool apaisada;
    std::vector<std::string> enteras, seguidas;
  };
  // Case 1 fits 100 columns upright. Case 2 needs landscape for its 199 columns. Case 3's 399
  // columns do not fit even in landscape, so they must wrap with their words kept in order and
  // never appear as one whole line.
  const Caso casos[] = {
      {"cien columnas",
       {{regla, F::Columnas}, {unidades, F::Columnas}, {prosa, F::Prosa}, {"  1 EA1ABC   1234", F::Columnas}},
       false,
       {regla, unidades, "1 EA1ABC 1234"},
       {prosa}},
      {"doscientas columnas",
       {{doscientas, F::Columnas}, {regla, F::Columnas}, {prosa, F::Prosa}},
       true,
       {doscientas, regla},
       {prosa}},
      {"más de lo que cabe", {{demasiadas, F::Columnas}}, true, {}, {demasiadas}},
  };
  const struct {
    plataforma::Papel papel;
    const char* nombre;
  } papeles[] = {{plataforma::Papel::A4, "A4"}, {plataforma::Papel::Carta, "Carta"}};
  // Every case runs on both A4 and Carta paper.
  for (const auto& papel : papeles) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(papel.nombre) + ", " + c.nombre);
      // A fresh folder and printer choice per case keep one case's PDF from being read by the
      // next.
      soporte::CarpetaTemporal dir;
      plataforma::EleccionImpresora eleccion;
      plataforma::EligeSalidaPdf(eleccion, dir.En("lista.pdf"), papel.papel);
      ImprimeLista(eleccion, c.lineas, "Lista de prueba");
      const std::string texto = soporte::TextoDePdf(eleccion.pdf);
      EXPECT_TRUE(soporte::HayLineaEntera(texto, "LISTA DE PRUEBA")) << texto;
      for (const std::string& l : c.enteras) EXPECT_TRUE(soporte::HayLineaEntera(texto, l)) << l << "\n" << texto;
      for (const std::string& l : c.seguidas) {
        EXPECT_TRUE(soporte::PalabrasSeguidas(texto, l)) << l << "\n" << texto;
        EXPECT_FALSE(soporte::HayLineaEntera(texto, l)) << "sin partir: " << l;
      }
      const std::vector<soporte::PalabraPdf> palabras = soporte::PalabrasDePdf(eleccion.pdf);
      ASSERT_FALSE(palabras.empty());
      // Orientation is judged from the page size recorded with the first word.
      EXPECT_EQ(c.apaisada, palabras[0].anchoPagina > palabras[0].altoPagina);
      // 10 mm in points is 10 / 25.4 × 72 ≈ 28.35.
      for (const auto& p : soporte::FueraDeMargenes(palabras, 10 / 25.4 * 72))
        ADD_FAILURE() << p.texto << " en " << p.xMin << "," << p.yMin << " - " << p.xMax << "," << p.yMax;
    }
  }
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}

// With no printer installed, the pages go to a PDF in the working folder,
// A4, laid out as on paper: nothing lost there either.
TEST(ImprimeListaSinImpresora, ElPdfDeLaCarpetaDeTrabajoNoPierdeNada) {
  // With a default printer present, no fallback PDF is written, so there is nothing to test.
  if (!plataforma::ImpresoraPredeterminada().empty()) GTEST_SKIP() << "esta máquina tiene impresora";
  soporte::CarpetaTemporal dir;
  const QString anterior = QDir::currentPath();
  // The working folder is switched so the fallback PDF lands in the temporary folder. It is
  // restored right after the print and before any ASSERT, so an early return cannot leave it
  // changed.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.Ruta())));
  std::string regla;
  for (int i = 1; i <= 10; ++i) regla += "----+----" + std::to_string(i % 10);
  const std::string prosa = Palabras('p', 40);
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  // A default-built EleccionImpresora carries no chosen printer or PDF path.
  ImprimeLista(plataforma::EleccionImpresora{}, {{prosa, FormaLinea::Prosa}, {regla, FormaLinea::Columnas}},
               "Sin impresora");
  QDir::setCurrent(anterior);
  ASSERT_EQ(1u, soporte::Mensajes().Cajas().size());
  EXPECT_TRUE(soporte::Mensajes().Cajas()[0].texto.starts_with("No hay ninguna impresora instalada"));
  // The file name is not known in advance, so the one PDF in the folder is found by listing it.
  const QStringList pdfs = QDir(QString::fromStdString(dir.Ruta())).entryList({QStringLiteral("*.pdf")});
  ASSERT_EQ(1, pdfs.size());
  const std::string pdf = dir.En(pdfs[0].toStdString());
  const std::string texto = soporte::TextoDePdf(pdf);
  EXPECT_TRUE(soporte::HayLineaEntera(texto, regla)) << texto;
  EXPECT_TRUE(soporte::PalabrasSeguidas(texto, prosa)) << texto;
  const std::vector<soporte::PalabraPdf> palabras = soporte::PalabrasDePdf(pdf);
  ASSERT_FALSE(palabras.empty());
  // 595.28 points is the width of an upright A4 sheet (210 mm).
  EXPECT_NEAR(595.28, palabras[0].anchoPagina, 0.5);
  EXPECT_TRUE(soporte::FueraDeMargenes(palabras, 10 / 25.4 * 72).empty());
}

TEST(ImprimeListaSinImpresora, AvisaYNoImprime) {
  soporte::CarpetaTemporal dir;
  plataforma::EleccionImpresora eleccion;
  // The path lies under folders that do not exist, so the PDF cannot be written.
  plataforma::EligeSalidaPdf(eleccion, dir.En("no/hay/carpeta.pdf"));
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  ImprimeLista(eleccion, std::vector<std::string>{"A"}, "t");
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  const std::string& texto = soporte::Mensajes().Cajas()[0].texto;
  // The box reports the printer as unavailable. It points to printer selection, does not mention
  // restarting, and has an empty title.
  EXPECT_TRUE(texto.starts_with("La Impresora no está disponible (")) << texto;
  EXPECT_EQ(texto.find("REINICIAR"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Selección Impresora"), std::string::npos) << texto;
  EXPECT_EQ("", soporte::Mensajes().Cajas().at(0).titulo);
}

}  // namespace
