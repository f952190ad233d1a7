// The contest-rules window, offscreen, over a contest database of its own:
// the text generated from the stored profile, shown, printed and rewritten
// at every opening, and the failures that leave an empty window.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "plataforma/impresion.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "rules/bases_concurso.h"
#include "rules/bases_concurso_texto.h"
#include "rules/resumen_cabrillo_bd.h"
#include "soporte/mensajes_guion.h"
#include "soporte/texto_pdf.h"
#include "soporte_formato.h"

using namespace rules;

namespace {

// Its values match those TextoEsperado builds by hand. mostrada must point to the fixture's
// counter before the window calls MuestraVentanaPrincipal, which Enlace ensures.
struct EnlaceBasesPrueba : EnlaceBasesConcurso {
  std::string nombre = "CONCURSO PRUEBA";
  std::string edicion = "2024";
  std::int32_t numero = 7;
  std::string carpetaTrabajo;
  std::string carpetaConcurso;
  std::vector<std::string> categorias = {"SINGLE-OP ALL", "SINGLE-OP 20M"};
  int* mostrada = nullptr;

  std::string NombreConcurso() const override { return nombre; }
  std::string EdicionConcurso() const override { return edicion; }
  std::int32_t NumeroConcurso() const override { return numero; }
  std::string CarpetaTrabajo() const override { return carpetaTrabajo; }
  std::string CarpetaConcurso() const override { return carpetaConcurso; }
  std::vector<std::string> CategoriasAdmitidas() const override { return categorias; }
  // Left as constructed unless a test redirects it to a PDF file with EligeSalidaPdf.
  plataforma::EleccionImpresora impresora;
  const plataforma::EleccionImpresora& Impresora() const override { return impresora; }
  void MuestraVentanaPrincipal() override { ++*mostrada; }
};

class VentanaBases : public ::testing::Test {
 protected:
  // The contest folder "CONCURSO PRUEBA_2024" and its BasesConcurso subfolder exist for every
  // test. The profile is only built here; it reaches the database through Graba, so tests that
  // skip Graba open with no stored profile.
  VentanaBases() {
    carpetaConcurso = plataforma::UneRuta(carpeta.Ruta(), "CONCURSO PRUEBA_2024");
    plataforma::CreaCarpeta(plataforma::UneRuta(carpetaConcurso, "BasesConcurso"));
    perfil = PerfilInicial();
    perfil.EMailConcurso = "prueba@example.org";
    perfil.AsuntoConcurso = "PRUEBA $";
    perfil.elementos[kRstEnviado] = perfil.elementos[kNumeralEnviado] = true;
    perfil.elementos[kRstRecibido] = perfil.elementos[kNumeralRecibido] = true;
    perfil.columnas = {31, 45, 49, 0, 0, 54, 68, 72, 0, 0};
    perfil.PonCategoria("ModoNoAplicable", false);
    perfil.PonCategoria("SSB", true);
  }
  // The QPointer is null once the window has been deleted on close, so only a window still open is
  // deleted here.
  ~VentanaBases() override {
    if (ventana) delete ventana.data();
  }

  // Stored under contest 7, the link's number.
  void Graba() { GrabaResumenCabrillo(carpeta.Ruta(), 7, perfil); }

  std::unique_ptr<EnlaceBasesPrueba> Enlace() {
    auto e = std::make_unique<EnlaceBasesPrueba>();
    e->carpetaTrabajo = carpeta.Ruta();
    e->carpetaConcurso = carpetaConcurso;
    e->mostrada = &mostrada;
    return e;
  }

  BasesConcurso& Abre(std::unique_ptr<EnlaceBasesPrueba> e) {
    ventana = AbreBasesConcurso(std::move(e));
    return *ventana;
  }
  BasesConcurso& Abre() { return Abre(Enlace()); }

  // What the generator gives for the stored profile and the link's values.
  std::vector<std::string> TextoEsperado() {
    DatosBasesConcurso d;
    d.NombreConcurso = "CONCURSO PRUEBA";
    d.EdicionConcurso = "2024";
    // Reads the profile back from the database, so the expected text reflects what was stored.
    // Graba must have run first for the result to hold a profile.
    d.perfil = *CargaResumenCabrillo(carpeta.Ruta(), 7);
    d.categoriasAdmitidas = {"SINGLE-OP ALL", "SINGLE-OP 20M"};
    return GeneraBasesConcurso(d);
  }

  std::string Fichero() const {
    std::string bytes;
    // The read's result is ignored, so the returned string is whatever bytes holds after the read,
    // starting empty.
    plataforma::LeerBytes(plataforma::UneRuta(carpetaConcurso, "BasesConcurso/FicheroBasesConcurso.LST"), bytes);
    return bytes;
  }

  static QListWidget* Lista(QWidget& w) { return w.findChild<QListWidget*>("ListaBasesConcurso"); }
  static QPushButton* Boton(QWidget& w, const char* nombre) { return w.findChild<QPushButton*>(nombre); }

  // Closes the window and lets it be deleted.
  void Cierra(QPushButton* salir) {
    if (salir)
      salir->click();
    else
      ventana->close();
    // Processes the pending deferred deletes, so a window discarded on close is gone and the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  prueba::CarpetaConBase carpeta;
  std::string carpetaConcurso;
  ResumenCabrillo perfil;
  int mostrada = 0;
  QPointer<BasesConcurso> ventana;
};

}  // namespace

TEST_F(VentanaBases, MuestraElTextoEscritoEnElFicheroYVuelveALaPrincipal) {
  Graba();
  BasesConcurso& w = Abre();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Bases Concurso");
  EXPECT_EQ(w.findChild<QLabel*>("LBases")->text(),
            "Especificaciones del FORMATO CABRILLO para añadir a las bases del concurso CONCURSO PRUEBA EDICIÓN "
            "2024");
  EXPECT_EQ(Boton(w, "Cruzar")->text(), "Imprimir");
  EXPECT_EQ(Boton(w, "FinClientes")->text(), "SALIR");

  const std::vector<std::string> esperado = TextoEsperado();
  EXPECT_EQ(w.Lineas(), esperado);
  ASSERT_FALSE(w.Lineas().empty());
  EXPECT_EQ(w.Lineas().front(), "");  // the first empty line is an item too
  EXPECT_EQ(w.Lineas().back(), "");
  std::string bytes;
  // The file holds each line encoded in Windows-1252 and followed by CR LF, the first and last
  // empty lines included.
  for (const std::string& l : esperado) bytes += plataforma::AWindows1252(l) + "\r\n";
  EXPECT_EQ(Fichero(), bytes);

  // The ruler, the sample line and the rows of numbers line up.
  QListWidget* lista = Lista(w);
  QFontMetrics medidas(lista->font());
  const int ancho = medidas.horizontalAdvance(QString(20, 'W'));
  // Equal advances for 20 copies of wide and narrow characters show a fixed-pitch font, which the
  // ruler, sample and rows need to line up.
  for (char c : {'i', '-', ' ', '0', 'Q', '.'}) EXPECT_EQ(medidas.horizontalAdvance(QString(20, c)), ancho) << c;

  EXPECT_EQ(mostrada, 0);
  Cierra(Boton(w, "FinClientes"));
  EXPECT_EQ(mostrada, 1);
  EXPECT_TRUE(ventana.isNull());  // discarded on close
}

TEST_F(VentanaBases, CadaAperturaReescribeElTexto) {
  Graba();
  Abre();
  Cierra(nullptr);  // the window's close box
  EXPECT_EQ(mostrada, 1);

  // The profile is changed and stored again, so the second opening must generate and write the new
  // text, not reuse the old file.
  perfil.EMailConcurso = "nuevo@example.org";
  Graba();
  BasesConcurso& w = Abre();
  const std::vector<std::string> lineas = w.Lineas();
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), ".- Dirección E-MAIL: nuevo@example.org"), lineas.end());
  EXPECT_NE(Fichero().find("nuevo@example.org"), std::string::npos);
  EXPECT_EQ(Fichero().find("prueba@example.org"), std::string::npos);
  // The heading names the contest once.
  QString cabecera = w.findChild<QLabel*>("LBases")->text();
  // The heading holds the contest name exactly once.
  EXPECT_EQ(cabecera.count("CONCURSO PRUEBA"), 1);
  Cierra(Boton(w, "FinClientes"));
  EXPECT_EQ(mostrada, 2);
}

TEST_F(VentanaBases, SinPerfilCabrilloAvisaYQuedaVacia) {
  // An earlier text of the contest does not survive a failed generation.
  plataforma::EscribirLineas(plataforma::UneRuta(carpetaConcurso, "BasesConcurso/FicheroBasesConcurso.LST"),
                             {"viejo"});
  // No Graba here, so no profile is stored, and exactly one message box is expected.
  soporte::Mensajes().Espera();
  BasesConcurso& w = Abre();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_NE(soporte::Mensajes().Cajas()[0].texto.find("FORMATO CABRILLO"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Lista(w)->count(), 0);
  // The old "viejo" file is emptied, not kept.
  EXPECT_EQ(Fichero(), "");
  Cierra(Boton(w, "FinClientes"));
  EXPECT_EQ(mostrada, 1);
}

TEST_F(VentanaBases, SinCarpetaDeBasesAvisaYQuedaVacia) {
  Graba();
  auto e = Enlace();
  // That contest folder does not exist, so its BasesConcurso subfolder is missing too.
  e->carpetaConcurso = plataforma::UneRuta(carpeta.Ruta(), "OTRO_2024");
  soporte::Mensajes().Espera();
  BasesConcurso& w = Abre(std::move(e));
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_NE(soporte::Mensajes().Cajas()[0].texto.find("BasesConcurso"), std::string::npos);
  EXPECT_EQ(Lista(w)->count(), 0);
  EXPECT_FALSE(plataforma::ExisteFichero(plataforma::UneRuta(carpeta.Ruta(), "FicheroBasesConcurso.LST")));

  Cierra(nullptr);

  // Nor with no contest folder at all: nothing lands in the current folder.
  e = Enlace();
  // With an empty contest folder, the relative path is checked so that nothing is written under
  // the current folder.
  e->carpetaConcurso.clear();
  soporte::Mensajes().Espera();
  BasesConcurso& otra = Abre(std::move(e));
  EXPECT_EQ(Lista(otra)->count(), 0);
  EXPECT_FALSE(plataforma::ExisteFichero("BasesConcurso/FicheroBasesConcurso.LST"));
}

TEST_F(VentanaBases, SinBaseDeDatosAvisaYQuedaVacia) {
  auto e = Enlace();
  e->carpetaTrabajo = carpetaConcurso;  // no Ledrima there
  soporte::Mensajes().Espera();
  BasesConcurso& w = Abre(std::move(e));
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(Lista(w)->count(), 0);
}

TEST_F(VentanaBases, BuzonYAsuntoSinValorSeLeenVacios) {
  Graba();
  // Sets both columns to NULL directly, which Graba cannot do.
  carpeta.Ejecuta("UPDATE ResumenCabrillo SET EMailConcurso = NULL, AsuntoConcurso = NULL");
  BasesConcurso& w = Abre();
  const std::vector<std::string> lineas = w.Lineas();
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), ".- Dirección E-MAIL: "), lineas.end());
  // An empty subject pattern leaves two blanks between "Asunto:" and the note.
  EXPECT_NE(std::find(lineas.begin(), lineas.end(),
                      ".- Asunto:  (Esclusivamente  el INDICATIVO de la estación sin comentarios de ningún tipo)"),
            lineas.end());
}

TEST_F(VentanaBases, ImprimeElTituloYCadaLinea) {
  Graba();
  const std::string pdf = plataforma::UneRuta(carpeta.Ruta(), "bases.pdf");
  std::unique_ptr<EnlaceBasesPrueba> e = Enlace();
  // Printing goes to a PDF file whose text is read back.
  plataforma::EligeSalidaPdf(e->impresora, pdf);
  BasesConcurso& w = Abre(std::move(e));
  Boton(w, "Cruzar")->click();
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
  const std::string texto = soporte::UnBlanco(soporte::TextoDePdf(pdf));
  EXPECT_NE(texto.find("BASES CONCURSO"), std::string::npos);
  EXPECT_NE(texto.find("Envío de LISTAS."), std::string::npos);
  EXPECT_NE(texto.find("QSO: 3500 PH 2009-12-30 1648 QQ0QQ 59x 0001 QQ5WBX 59x 0001"), std::string::npos);
  // The title comes before the text.
  EXPECT_LT(texto.find("BASES CONCURSO"), texto.find("Envío de LISTAS."));
}

// Printed on A4 or Letter, no character of the text is lost: the sample
// lines keep their columns, each whole on one line, even with a QSO line
// that takes all 100 columns; the prose lines wider than the paper wrap
// with their words in order; the text keeps 10 mm from every edge.
TEST_F(VentanaBases, ImpresoSinPerderNingunCaracter) {
  // Every element and columns up to 98, so the sample uses all 100 columns.
  perfil.elementos.fill(true);
  perfil.columnas = {31, 45, 49, 54, 61, 68, 82, 86, 91, 98};
  Graba();
  const struct {
    plataforma::Papel papel;
    const char* nombre;
  } papeles[] = {{plataforma::Papel::A4, "A4"}, {plataforma::Papel::Carta, "Carta"}};
  for (const auto& papel : papeles) {
    SCOPED_TRACE(papel.nombre);
    // One PDF file per paper size.
    const std::string pdf = plataforma::UneRuta(carpeta.Ruta(), std::string(papel.nombre) + ".pdf");
    std::unique_ptr<EnlaceBasesPrueba> e = Enlace();
    plataforma::EligeSalidaPdf(e->impresora, pdf, papel.papel);
    BasesConcurso& w = Abre(std::move(e));
    Boton(w, "Cruzar")->click();
    const std::string texto = soporte::TextoDePdf(pdf);
    const std::vector<std::string> lineas = w.Lineas();
    // The ruler takes all 100 columns.
    ASSERT_NE(std::find_if(lineas.begin(), lineas.end(),
                           [](const std::string& l) { return l.starts_with("----") && l.size() == 100; }),
              lineas.end());
    int enteras = 0, partidas = 0;
    for (const std::string& l : lineas) {
      // Column lines must appear whole on one line of the PDF. Prose lines need only keep their
      // words in order, and those that do not appear whole count as wrapped.
      if (EsLineaDeColumnas(l)) {
        ++enteras;
        EXPECT_TRUE(soporte::HayLineaEntera(texto, l)) << l << "\n" << texto;
      } else {
        EXPECT_TRUE(soporte::PalabrasSeguidas(texto, l)) << l << "\n" << texto;
        if (!l.empty() && !soporte::HayLineaEntera(texto, l)) ++partidas;
      }
    }
    EXPECT_GE(enteras, 20);
    // The file name's and the subject's lines at least.
    EXPECT_GE(partidas, 2);
    // 10 mm is 10 / 25.4 * 72 ≈ 28.3 points. Each word outside that margin is reported with its
    // box.
    for (const auto& p : soporte::FueraDeMargenes(soporte::PalabrasDePdf(pdf), 10 / 25.4 * 72))
      ADD_FAILURE() << p.texto << " en " << p.xMin << "," << p.yMin << " - " << p.xMax << "," << p.yMax;
    Cierra(nullptr);
  }
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}
