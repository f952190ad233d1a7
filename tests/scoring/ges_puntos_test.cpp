// The cross-check window, offscreen, over the fixture contest: loading the
// annulment options with their couplings, discarding results on a change or
// when logs may have arrived, the guards of the buttons, a whole cross-check
// with the viewer, the controls kept still during a run, and the keys.
#include "scoring/ges_puntos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/dao.h"
#include "plataforma/mensajes.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "scoring/opciones_anulacion.h"
#include "plataforma/impresion.h"
#include "soporte/mensajes_guion.h"
#include "soporte/texto_pdf.h"
#include "concurso_cruce_prueba.h"

namespace scoring {
namespace {

using plataforma::Respuesta;
using prueba::Bytes;

// What the window told its opener.
struct Aperturas {
  // Read by the window through HayListasNuevas and written through PonHayListasNuevas. Tests set
  // it before opening: when it is true, the window discards earlier results. After a cross-check
  // it is expected to be false.
  bool hayListasNuevas = false;
  // Counts calls to MuestraVentanaCorreo. A normal exit or close gives 1. A refused exit, or a
  // close during a run, leaves 0.
  int mostrada = 0;
};

// Every override dereferences `f`, `a` or `impresora` without a check. Abre sets all three before
// the window gets the link, and they point at members of the fixture.
struct EnlacePrueba : EnlaceGesPuntos {
  prueba::ConcursoCrucePrueba* f = nullptr;
  Aperturas* a = nullptr;
  const plataforma::EleccionImpresora* impresora = nullptr;
  dao::Database& BaseConcursos() override { return f->base; }
  const plataforma::EleccionImpresora& Impresora() const override { return *impresora; }
  std::int32_t NumeroConcurso() const override { return prueba::ConcursoCrucePrueba::kNumero; }
  std::string CarpetaTrabajo() const override { return f->trabajo; }
  std::string CarpetaConcurso() const override { return f->carpeta; }
  bool HayListasNuevas() const override { return a->hayListasNuevas; }
  void PonHayListasNuevas(bool v) override { a->hayListasNuevas = v; }
  void MuestraVentanaCorreo() override { ++a->mostrada; }
};

// A scoring run that records what the window lets the operator touch while
// it runs, and a rankings window that closes when told.
struct AccionesPrueba : AccionesPuntuacion {
  // The body of the scoring run. If it is left empty, CalculaPuntuaciones does nothing and returns
  // at once.
  std::function<void(EdicionConcurso&, ProgresoEtapa&)> calcula;
  // When set, AbreClasificaciones stores the window's closing callback here. The test can then
  // call it to act as if the rankings window had closed.
  std::function<void()>* cierra = nullptr;
  int clasificaciones = 0;
  void CalculaPuntuaciones(EdicionConcurso& e, ProgresoEtapa& p) override {
    if (calcula) calcula(e, p);
  }
  // Counts how often the window asks for the rankings window, and hands the callback out instead
  // of calling it.
  void AbreClasificaciones(std::function<void()> al_cerrar) override {
    ++clasificaciones;
    if (cierra) *cierra = std::move(al_cerrar);
  }
};

// Object names of the fourteen annulment check boxes, in one fixed order. Through Columna, the
// same names give the `Concursos` columns written by GuardaOpciones.
const char* const kCasillas[] = {
    "AnularQSO",      "AnularDos",      "AnularCinco",           "AnularDiez",
    "AnularQuince",   "AnularPorBandaDistinta", "AnularPorModoDistinto", "AnularPorNoExistir",
    "AnularPorControlesDistintos", "AnularPorFecha", "AnularPorFechaDistinta", "AnularPorRstDistinto",
    "AnularQSOSiNoEstaEN", "AnularPorPortableDistinto"};
// Column of each box in `Concursos`.
std::string Columna(const std::string& casilla) {
  // This is the one name that differs between box and column. A test stores "AnularPorRSTDistinto"
  // and expects the box "AnularPorRstDistinto" to be checked.
  return casilla == "AnularPorRstDistinto" ? "AnularPorRSTDistinto" : casilla;
}

// The lines a list box shows.
std::vector<std::string> TextosDe(const QListWidget& lista) {
  // Item texts in row order, as std::string. This lets them be compared directly with lines read
  // by LeerLineas.
  std::vector<std::string> textos;
  for (int i = 0; i < lista.count(); ++i) textos.push_back(lista.item(i)->text().toStdString());
  return textos;
}

// Notes what a list box shows whenever a message box comes up, and passes
// the box on to the test's script.
struct VisorAlAvisar : plataforma::Mensajero {
  // Installs itself as the messenger and keeps the one it replaced. The destructor puts that one
  // back, so this object must not outlive the test's scope.
  explicit VisorAlAvisar(const QListWidget& l) : lista(l), anterior(plataforma::InstalaMensajero(this)) {}
  ~VisorAlAvisar() override { plataforma::InstalaMensajero(anterior); }
  plataforma::Respuesta Muestra(const std::string& texto, const std::string& titulo, plataforma::Icono icono,
                                plataforma::Botones botones) override {
    // The snapshot is taken before the box is passed on. It records what the viewer showed while
    // the box was up, not what it showed after the box was answered.
    textos.push_back(TextosDe(lista));
    // Passing the box on lets the test's scripted answers (soporte::Mensajes) still answer it and
    // record it.
    return anterior->Muestra(texto, titulo, icono, botones);
  }
  const QListWidget& lista;
  plataforma::Mensajero* anterior;
  std::vector<std::vector<std::string>> textos;
};

class VentanaGesPuntos : public ::testing::Test {
 protected:
  // The QPointer becomes null once the window deletes itself or a test deletes it, so a window is
  // never deleted twice. This body runs before `f`, `impresora` and `a` are destroyed, which the
  // link's pointers need.
  ~VentanaGesPuntos() override {
    if (ventana) delete ventana.data();
  }

  // Stores the annulment columns: the ones named True, the others False.
  void GuardaOpciones(const std::vector<std::string>& ciertas, const char* numero_listas = "") {
    // Builds one value for each box column, then NumeroListas, and writes them all in one call to
    // PonColumnas.
    std::vector<std::pair<const char*, dao::Variant>> valores;
    std::vector<std::string> columnas;
    // `columnas` is filled completely before any c_str() is taken. No later push_back can move the
    // strings that `valores` points into, and both live until PonColumnas returns.
    for (const char* c : kCasillas) columnas.push_back(Columna(c));
    for (const std::string& c : columnas)
      valores.emplace_back(c.c_str(), dao::Variant(std::find(ciertas.begin(), ciertas.end(), c) != ciertas.end()));
    valores.emplace_back("NumeroListas", dao::Variant(numero_listas));
    f.PonColumnas(valores);
  }

  // `acciones` may be null: the window is then opened with no scoring run or rankings window. The
  // returned reference is valid only while `ventana` is not null.
  GesPuntos& Abre(std::unique_ptr<AccionesPuntuacion> acciones = nullptr) {
    auto e = std::make_unique<EnlacePrueba>();
    e->f = &f;
    e->a = &a;
    e->impresora = &impresora;
    ventana = AbreGesPuntos(std::move(e), std::move(acciones));
    return *ventana;
  }

  // Returns null when no box has that name. Callers dereference it directly, so a wrong name
  // crashes the test instead of reporting a failure.
  QCheckBox* Casilla(const char* nombre) { return ventana->findChild<QCheckBox*>(nombre); }
  template <class T = QWidget>
  T* Control(const char* nombre) {
    T* c = ventana->findChild<T*>(nombre);
    // A missing control is reported, but null is still returned. A caller that dereferences it
    // will then crash the test.
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  // Has the same fourteen keys as Solo, so comparing the two maps checks every box at once.
  std::map<std::string, bool> Marcadas() {
    std::map<std::string, bool> m;
    for (const char* c : kCasillas) m[c] = Casilla(c)->isChecked();
    return m;
  }
  // The boxes named set, the others clear.
  std::map<std::string, bool> Solo(const std::vector<std::string>& ciertas) {
    std::map<std::string, bool> m;
    for (const char* c : kCasillas) m[c] = std::find(ciertas.begin(), ciertas.end(), c) != ciertas.end();
    return m;
  }
  void Tecla(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
    // Only a press is sent, through sendEvent, so it is handled before Tecla returns. The line
    // edit inserts `texto`; with an empty text, a key inserts nothing.
    QKeyEvent pulsada(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(w, &pulsada);
  }
  // A result that a discard deletes.
  void PonResultado() { plataforma::EscribirLineas(f.En("ListasCruzadas/QQ1AA.LOG"), {"QSO:"}); }
  bool HayResultado() { return plataforma::ExisteFichero(f.En("ListasCruzadas/QQ1AA.LOG")); }

  prueba::ConcursoCrucePrueba f;
  plataforma::EleccionImpresora impresora;
  Aperturas a;
  // The QPointer clears itself when the window is deleted. Tests use this to check that a normal
  // exit destroyed the window.
  QPointer<GesPuntos> ventana;
};

// ------------------------------------------------------------- loading

TEST_F(VentanaGesPuntos, CargaLasOpcionesConSusAcoplamientos) {
  struct Caso {
    std::vector<std::string> guardadas;
    std::vector<std::string> mostradas;
  } casos[] = {
      // Of several count boxes only the last stays.
      {{"AnularDos", "AnularQuince"}, {"AnularQuince"}},
      // A contest as created.
      {{"AnularQSO", "AnularCinco", "AnularPorBandaDistinta"}, {"AnularQSO", "AnularCinco"}},
      // RST drags the band and the exchange boxes.
      {{"AnularPorRSTDistinto"}, {"AnularPorRstDistinto", "AnularPorBandaDistinta", "AnularPorControlesDistintos"}},
      {{"AnularPorControlesDistintos"}, {"AnularPorBandaDistinta", "AnularPorControlesDistintos"}},
      // Both no-log boxes load as stored.
      {{"AnularQSO", "AnularQSOSiNoEstaEN", "AnularPorModoDistinto"},
       {"AnularQSO", "AnularQSOSiNoEstaEN", "AnularPorModoDistinto"}},
  };
  // Each case opens a fresh window on the same fixture. The first stored name labels the failure.
  for (const Caso& c : casos) {
    GuardaOpciones(c.guardadas, "7");
    PonResultado();
    Abre();
    EXPECT_EQ(Marcadas(), Solo(c.mostradas)) << c.guardadas.front();
    EXPECT_EQ(Control<QLineEdit>("NumeroListas")->text(), "7");
    // The field shows "7" and is enabled in every case, even when neither no-log box is stored.
    EXPECT_TRUE(Control("NumeroListas")->isEnabled());
    // Loading discards nothing.
    EXPECT_TRUE(HayResultado());
    // Deleting here nulls `ventana`, so the next Abre starts clean and the fixture's destructor
    // deletes nothing.
    delete ventana.data();
  }
}

TEST_F(VentanaGesPuntos, CargaLasListasYSusCuentas) {
  plataforma::EscribirLineas(f.En("ListasDeControl/ListasDeControl.txt"), {"QQ2CK", "QQ2CT"});
  plataforma::EscribirLineas(f.En("ListasNoEnviadas/ListasNoEnviadasPorIndicativo.txt"), {"QQ9AA en 001 Lista"});
  Abre();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(ventana->windowTitle(), "Cruzar Listas y Calcular Puntos");
  // Thirteen valid logs, the same count that the cross-check tests read.
  EXPECT_EQ(Control<QListWidget>("ListasValidas")->count(), 13);
  EXPECT_EQ(Control<QLabel>("LValidas")->text(), "13 Listas");
  EXPECT_EQ(Control<QLabel>("LDeControl")->text(), "2 Listas");
  // "1 NO ENVIADAS" comes from the one line of the no-log file written above.
  EXPECT_EQ(Control<QLabel>("Label6")->text(), "1 NO ENVIADAS");
  // The mode box exists, since Casilla found it, but it is not shown.
  EXPECT_FALSE(Casilla("AnularPorModoDistinto")->isVisibleTo(ventana));
}

TEST_F(VentanaGesPuntos, ConListasNuevasDescartaLosResultadosAlAbrir) {
  PonResultado();
  a.hayListasNuevas = true;
  Abre();
  EXPECT_FALSE(HayResultado());
  EXPECT_EQ(Control<QListWidget>("ListasCruzadas")->count(), 0);
  // Once the results are discarded, the label shows "NO ENVIADAS" with no count in front.
  EXPECT_EQ(Control<QLabel>("Label6")->text(), "NO ENVIADAS");
  EXPECT_TRUE(a.hayListasNuevas);  // until a cross-check
}

// ------------------------------------------------------------- options

TEST_F(VentanaGesPuntos, CambiarUnaOpcionDescartaLosResultados) {
  GuardaOpciones({});
  PonResultado();
  Abre();
  ASSERT_EQ(Control<QListWidget>("ListasCruzadas")->count(), 1);
  // Any box change discards: the file, the crossed listing and its count label are all cleared.
  Casilla("AnularPorFecha")->click();
  EXPECT_FALSE(HayResultado());
  EXPECT_EQ(Control<QListWidget>("ListasCruzadas")->count(), 0);
  EXPECT_EQ(Control<QLabel>("LCruzadas")->text(), "");
}

TEST_F(VentanaGesPuntos, AcoplamientosDelOperador) {
  GuardaOpciones({"AnularDiez"});
  Abre();
  // The count boxes exclude one another. Checking AnularCinco clears the stored AnularDiez.
  Casilla("AnularCinco")->click();
  EXPECT_EQ(Marcadas(), Solo({"AnularCinco"}));

  // RST turns on band and exchange with it.
  Casilla("AnularPorRstDistinto")->click();
  EXPECT_EQ(Marcadas(),
            Solo({"AnularCinco", "AnularPorRstDistinto", "AnularPorBandaDistinta", "AnularPorControlesDistintos"}));
  // Clearing exchange also clears RST and band, so only the count box is left checked.
  Casilla("AnularPorControlesDistintos")->click();
  EXPECT_EQ(Marcadas(), Solo({"AnularCinco"}));
  // Band drags exchange back on, but not RST.
  Casilla("AnularPorBandaDistinta")->click();
  EXPECT_EQ(Marcadas(), Solo({"AnularCinco", "AnularPorBandaDistinta", "AnularPorControlesDistintos"}));
}

TEST_F(VentanaGesPuntos, SinListaYNumeroDeListas) {
  GuardaOpciones({"AnularQSO"}, "4");
  Abre();
  auto* numero = Control<QLineEdit>("NumeroListas");
  // The two no-log boxes exclude each other. Checking the second one leaves the number field
  // enabled, focused and still holding "4".
  Casilla("AnularQSOSiNoEstaEN")->click();
  EXPECT_FALSE(Casilla("AnularQSO")->isChecked());
  EXPECT_TRUE(numero->isEnabled());
  // Either focus is accepted, because an offscreen window need not be the active one.
  EXPECT_EQ(QApplication::focusWidget() == numero || ventana->focusWidget() == numero, true);
  EXPECT_EQ(numero->text(), "4");

  // Checking AnularQSO clears the other box, empties the number and disables the field. Unchecking
  // AnularQSO does not enable the field again.
  Casilla("AnularQSO")->click();
  EXPECT_FALSE(Casilla("AnularQSOSiNoEstaEN")->isChecked());
  EXPECT_EQ(numero->text(), "");
  EXPECT_FALSE(numero->isEnabled());
  // Clearing it changes nothing else.
  Casilla("AnularQSO")->click();
  EXPECT_FALSE(numero->isEnabled());
}

TEST_F(VentanaGesPuntos, NumeroListasSoloCifras) {
  GuardaOpciones({});
  Abre();
  auto* numero = Control<QLineEdit>("NumeroListas");
  numero->setFocus();
  // A letter is refused. Two digits are accepted and a third is refused, so the field holds at
  // most two.
  Tecla(numero, Qt::Key_A, Qt::NoModifier, "A");
  EXPECT_EQ(numero->text(), "");
  Tecla(numero, Qt::Key_1, Qt::NoModifier, "1");
  Tecla(numero, Qt::Key_2, Qt::NoModifier, "2");
  EXPECT_EQ(numero->text(), "12");
  Tecla(numero, Qt::Key_3, Qt::NoModifier, "3");
  EXPECT_EQ(numero->text(), "12");
  Tecla(numero, Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_EQ(numero->text(), "1");
  // Pasted text goes through the same rule.
  numero->clear();
  // Text holding a non-digit is refused whole, not filtered down to "5".
  numero->insert("x5");
  EXPECT_EQ(numero->text(), "");
}

// ------------------------------------------------------------- buttons

TEST_F(VentanaGesPuntos, FaltaElNumeroDeListas) {
  GuardaOpciones({"AnularQSOSiNoEstaEN", "AnularPorFecha"});
  Abre();
  // The answer must be queued before the click, because the box comes up during the click itself.
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Falta el número de listas");
  Control<QPushButton>("Cruzar")->click();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ERROR EN NÚMERO DE LISTAS");
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].icono, plataforma::Icono::Error);
  // The refusal comes before any crossing: the crossed folder stays empty.
  EXPECT_TRUE(plataforma::ListaFicheros(f.En("ListasCruzadas")).empty());

  // The exit stores the options first, then refuses.
  Casilla("AnularPorFecha")->click();
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Falta el número de listas");
  Control<QPushButton>("FinClientes")->click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(a.mostrada, 0);
  OpcionesAnulacion guardadas;
  ASSERT_TRUE(CargaOpcionesAnulacion(f.base, prueba::ConcursoCrucePrueba::kNumero, guardadas));
  EXPECT_TRUE(guardadas.AnularQSOSiNoEstaEN);
  EXPECT_FALSE(guardadas.AnularPorFecha);
}

TEST_F(VentanaGesPuntos, SalirGuardaLasOpcionesYVuelveALaVentanaDeCorreo) {
  GuardaOpciones({"AnularQSO"});
  Abre();
  Casilla("AnularQSOSiNoEstaEN")->click();
  Control<QLineEdit>("NumeroListas")->setText("3");
  Casilla("AnularQuince")->click();
  Control<QPushButton>("FinClientes")->click();
  // The exit deletes the window later. Running the deferred deletions here lets the QPointer show
  // that the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ventana.isNull());
  EXPECT_EQ(a.mostrada, 1);
  OpcionesAnulacion g;
  ASSERT_TRUE(CargaOpcionesAnulacion(f.base, prueba::ConcursoCrucePrueba::kNumero, g));
  // The checked no-log box cleared AnularQSO, and that is what was stored.
  EXPECT_FALSE(g.AnularQSO);
  EXPECT_TRUE(g.AnularQSOSiNoEstaEN);
  EXPECT_TRUE(g.AnularQuince);
  EXPECT_EQ(g.NumeroListas, "3");
}

TEST_F(VentanaGesPuntos, CerrarDeOtraFormaNoGuardaLasOpciones) {
  GuardaOpciones({"AnularQSO"});
  Abre();
  Casilla("AnularPorFecha")->click();
  ventana->close();
  // The opener is still told when the window closes, but the options changed since opening are not
  // stored.
  EXPECT_EQ(a.mostrada, 1);
  OpcionesAnulacion g;
  ASSERT_TRUE(CargaOpcionesAnulacion(f.base, prueba::ConcursoCrucePrueba::kNumero, g));
  EXPECT_FALSE(g.AnularPorFecha);
}

TEST_F(VentanaGesPuntos, GuardasDeLosBotones) {
  // With no valid logs, every button meets its own guard.
  for (const std::string& log : plataforma::ListaFicheros(f.En("ListasValidas")))
    plataforma::BorraFichero(f.En("ListasValidas/" + log));
  GuardaOpciones({"AnularQSO"});
  Abre();
  struct Caso {
    const char* boton;
    const char* texto;
  } casos[] = {
      {"Cruzar", "No hay LISTAS VÁLIDAS"},
      {"Calcular", "No se han cruzado las listas de los concursantes"},
      {"Clasificaciones", "No se ha calculado las puntuaciones de los concursantes"},
  };
  for (const Caso& c : casos) {
    // Reinicia clears the recorded boxes, so each button is checked for exactly one box.
    soporte::Mensajes().Reinicia();
    soporte::Mensajes().Espera(Respuesta::Aceptar, c.texto);
    Control<QPushButton>(c.boton)->click();
    ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u) << c.boton;
    EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ERROR") << c.boton;
    EXPECT_TRUE(ventana->isVisible()) << c.boton;
  }
}

// ------------------------------------------------------------- runs

TEST_F(VentanaGesPuntos, CruzaYMuestraUnaListaCruzada) {
  // The column spelling "AnularPorRSTDistinto" is used here. The outputs are compared with the
  // expected files that the run tests use.
  GuardaOpciones({"AnularQSO", "AnularPorNoExistir", "AnularPorControlesDistintos", "AnularPorBandaDistinta",
                  "AnularPorRSTDistinto", "AnularPorFecha"});
  a.hayListasNuevas = true;
  Abre();
  Control<QPushButton>("Cruzar")->click();
  // A finished cross-check clears the new-logs flag.
  EXPECT_FALSE(a.hayListasNuevas);
  EXPECT_EQ(Bytes(f.En("ListasCruzadas/QQ1AA.LOG")), Bytes(prueba::kDatosCruce + "/esperado/ListasCruzadas/QQ1AA.LOG"));
  EXPECT_EQ(Bytes(f.En("ListasQsoAnulados/QQ1EE.NUL")),
            Bytes(prueba::kDatosCruce + "/esperado/ListasQsoAnulados/QQ1EE.NUL"));
  EXPECT_EQ(Control<QLabel>("LProceso")->text(), "FIN PROCESO");
  auto* cruzadas = Control<QListWidget>("ListasCruzadas");
  ASSERT_EQ(cruzadas->count(), 8);
  EXPECT_EQ(Control<QListWidget>("ListasNoEnviadasPorIndicativo")->count(), 4);
  EXPECT_EQ(Control<QLabel>("Label6")->text(), "4 NO ENVIADAS");
  EXPECT_EQ(Control<QLabel>("LDeControl")->text(), "2 Listas");
  // After the run, every control that the run disabled is enabled again.
  for (const char* b : {"Cruzar", "Calcular", "Clasificaciones", "FinClientes", "SSFrame2", "SSFrame5", "ListasValidas"})
    EXPECT_TRUE(Control(b)->isEnabled()) << b;
  // The viewer is left with the last log crossed, marked as its file.
  {
    std::vector<std::string> ultima;
    plataforma::LeerLineas(prueba::kDatosCruce + "/esperado/ListasCruzadas/QQ1HH.LOG", ultima);
    EXPECT_EQ(TextosDe(*Control<QListWidget>("FicheroCabrillo")), ultima);
  }

  // The viewer.
  Control<QListWidget>("ListasValidas")->setCurrentRow(0);
  // Selecting in one list clears the other lists' selection, so the viewer shows one log at a
  // time.
  cruzadas->setCurrentRow(0);
  EXPECT_TRUE(Control<QListWidget>("ListasValidas")->selectedItems().isEmpty());
  EXPECT_EQ(Control<QGroupBox>("Lista")->title(), "Lista CRUZADA de QQ1AA");
  std::vector<std::string> esperadas;
  plataforma::LeerLineas(prueba::kDatosCruce + "/esperado/ListasCruzadas/QQ1AA.LOG", esperadas);
  auto* visor = Control<QListWidget>("FicheroCabrillo");
  ASSERT_EQ(visor->count(), static_cast<int>(esperadas.size()));
  EXPECT_EQ(visor->item(9)->text().toStdString(), esperadas[9]);
  // A marked line keeps the original QSO line after its code and a colon.
  EXPECT_TRUE(visor->item(9)->text().startsWith("NUL01:QSO:"));

  struct Caso {
    const char* lista;
    const char* titulo;
  } casos[] = {
      {"ListasValidas", "Lista VÁLIDA de QQ1AA"},
      {"ListasQsoAnulados", "Lista de QSO ANULADOS de QQ1AA"},
  };
  for (const Caso& c : casos) {
    Control<QListWidget>(c.lista)->setCurrentRow(0);
    EXPECT_EQ(Control<QGroupBox>("Lista")->title(), c.titulo);
  }
  // The annulled-QSO file starts with the legend, so row 1 is its heading.
  EXPECT_EQ(visor->item(1)->text(), "\tSIGNIFICADO DE LOS ERRORES:");

  // The lists for reading show nothing and keep no selection.
  auto* control = Control<QListWidget>("ListasDeControl");
  control->setCurrentRow(0);
  // The signal is sent by hand to match a mouse click on the first item.
  emit control->itemClicked(control->item(0));
  EXPECT_TRUE(control->selectedItems().isEmpty());
  // The title is still the one from the annulled-QSO list: the control list changes nothing.
  EXPECT_EQ(Control<QGroupBox>("Lista")->title(), "Lista de QSO ANULADOS de QQ1AA");
}

TEST_F(VentanaGesPuntos, UnCruceQueNoPuedeEscribirLoDiceYDevuelveLosControles) {
  GuardaOpciones({"AnularQSO"});
  a.hayListasNuevas = true;
  // With its folder removed, the first crossed copy cannot be written.
  std::filesystem::remove_all(f.En("ListasCruzadas"));
  Abre();
  // With no text given, any box text is accepted. The title and text are checked afterwards.
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  // What the viewer shows while the box is up: the log whose crossed copy
  // could not be written, the first one.
  VisorAlAvisar visor(*Control<QListWidget>("FicheroCabrillo"));
  Control<QPushButton>("Cruzar")->click();
  ASSERT_EQ(visor.textos.size(), 1u);
  std::vector<std::string> primera;
  plataforma::LeerLineas(f.En("ListasValidas/QQ1AA.LOG"), primera);
  ASSERT_EQ(visor.textos[0].size(), primera.size());
  EXPECT_EQ(visor.textos[0].front(), primera.front());
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ERROR");
  EXPECT_NE(soporte::Mensajes().Cajas()[0].texto.find("No se ha podido completar el cruce de listas"),
            std::string::npos);
  // Logs are still to be crossed; the window is usable again.
  EXPECT_TRUE(a.hayListasNuevas);
  for (const char* b : {"Cruzar", "FinClientes", "SSFrame2", "SSFrame5", "ListasValidas"})
    EXPECT_TRUE(Control(b)->isEnabled()) << b;
  // The working annulled-QSO file is removed even when the run fails.
  EXPECT_FALSE(plataforma::ExisteFichero(plataforma::UneRuta(f.trabajo, "FicheroNulos.NUL")));
}

TEST_F(VentanaGesPuntos, UnaListaQueNoSePuedeLeerSeAvisaYLasDemasSeCruzan) {
  GuardaOpciones({"AnularQSO"});
  a.hayListasNuevas = true;
  Abre();
  // Listed when the window opened, gone from the folder since.
  std::filesystem::remove(f.En("ListasValidas/QQ1BB.LOG"));
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  Control<QPushButton>("Cruzar")->click();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ADVERTENCIA");
  const std::string& texto = soporte::Mensajes().Cajas()[0].texto;
  EXPECT_TRUE(texto.starts_with("No se han podido cruzar estas listas:\nQQ1BB.LOG: ")) << texto;
  // The run went through: the other seven logs crossed, the lists written.
  EXPECT_FALSE(a.hayListasNuevas);
  EXPECT_EQ(Control<QLabel>("LProceso")->text(), "FIN PROCESO");
  // Seven logs, the eight crossed logs minus QQ1BB.
  EXPECT_EQ(Control<QListWidget>("ListasCruzadas")->count(), 7);
  EXPECT_EQ(Control<QLabel>("LDeControl")->text(), "2 Listas");
  for (const char* b : {"Cruzar", "Calcular", "FinClientes", "SSFrame2", "SSFrame5", "ListasValidas"})
    EXPECT_TRUE(Control(b)->isEnabled()) << b;
}

TEST_F(VentanaGesPuntos, ImprimeLoQueMuestraElVisorBajoSuTitulo) {
  GuardaOpciones({"AnularQSO"});
  Abre();
  Control<QListWidget>("ListasValidas")->setCurrentRow(0);
  const std::string pdf = plataforma::UneRuta(f.trabajo, "visor.pdf");
  // Printing goes to a PDF file, whose extracted text is then searched.
  plataforma::EligeSalidaPdf(impresora, pdf);
  Control<QPushButton>("Imprimir")->click();
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
  const std::string texto = soporte::UnBlanco(soporte::TextoDePdf(pdf));
  // The printed heading is the viewer's title in capitals.
  EXPECT_NE(texto.find("LISTA VÁLIDA DE QQ1AA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("CALLSIGN: QQ1AA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("END-OF-LOG:"), std::string::npos) << texto;
}

TEST_F(VentanaGesPuntos, DuranteElCruceNadaQueLoAfecteSePuedeTocar) {
  GuardaOpciones({"AnularQSO"});
  Abre();
  std::map<std::string, bool> habilitados;
  bool cerrada = true;
  bool medido = false;
  // Runs at the first yield of the cross-check.
  QTimer::singleShot(0, ventana, [&] {
    if (medido) return;
    medido = true;
    for (const char* c : {"Cruzar", "Calcular", "Clasificaciones", "FinClientes", "SSFrame2", "SSFrame3", "SSFrame4",
                          "SSFrame5", "ListasValidas", "ListasCruzadas", "ListasQsoAnulados", "ListasPuntuaciones"})
      habilitados[c] = ventana->findChild<QWidget*>(c)->isEnabled();
    // close() returns false when the close is refused. `cerrada` being true means the window
    // refused to close.
    cerrada = !ventana->close();
    // F2 now does nothing.
    Tecla(ventana, Qt::Key_F2);
  });
  Control<QPushButton>("Cruzar")->click();
  ASSERT_TRUE(medido);
  // Every control listed was disabled while the run went on.
  for (const auto& [c, h] : habilitados) EXPECT_FALSE(h) << c;
  EXPECT_TRUE(cerrada);
  ASSERT_FALSE(ventana.isNull());
  // The refused close did not tell the opener.
  EXPECT_EQ(a.mostrada, 0);
  // The run gave these controls back when it ended.
  EXPECT_TRUE(Control("ListasCruzadas")->isEnabled());
  EXPECT_TRUE(Control("SSFrame5")->isEnabled());
}

TEST_F(VentanaGesPuntos, CalcularYClasificacionesPorSuInterfaz) {
  GuardaOpciones({"AnularQSO"});
  plataforma::EscribirLineas(f.En("ListasPuntuaciones/QQ1AA.PTS"), {"viejo"});
  auto acciones = std::make_unique<AccionesPrueba>();
  AccionesPrueba* acc = acciones.get();
  std::function<void()> cierra;
  acc->cierra = &cierra;
  bool durante = true;
  // Runs inside the scoring run. It records whether any control was still enabled, and checks that
  // the old score file was removed first.
  acc->calcula = [&](EdicionConcurso& e, ProgresoEtapa&) {
    durante = Control("SSFrame2")->isEnabled() || Control("ListasValidas")->isEnabled() ||
              Control("Calcular")->isEnabled();
    // The earlier score files are gone before the run.
    EXPECT_TRUE(plataforma::ListaFicheros(f.En("ListasPuntuaciones")).empty());
    plataforma::EscribirLineas(f.En("ListasPuntuaciones/QQ1AA.PTS"), {"PUNTOS"});
    // Reading the score list again lets the window list QQ1AA.PTS once the run ends.
    e.Lee(ListaEdicion::Puntuaciones);
  };
  Abre(std::move(acciones));
  Control<QPushButton>("Cruzar")->click();
  Control<QPushButton>("Calcular")->click();
  EXPECT_FALSE(durante);
  EXPECT_TRUE(Control("Calcular")->isEnabled());

  Control<QListWidget>("ListasPuntuaciones")->setCurrentRow(0);
  EXPECT_EQ(Control<QGroupBox>("Lista")->title(), "PUNTOS de QQ1AA");

  Control<QPushButton>("Clasificaciones")->click();
  EXPECT_EQ(acc->clasificaciones, 1);
  // Opening the rankings window hides this one, and the stored callback shows it again.
  EXPECT_FALSE(ventana->isVisible());
  ASSERT_TRUE(cierra);
  cierra();
  EXPECT_TRUE(ventana->isVisible());
}

// What the bar showed while a run went on, and how often it was painted.
struct VistaProgreso : QObject {
  // Counts paint events on the bar and records each new bar value. The clock starts here, so
  // `reloj.elapsed()` measures from construction.
  explicit VistaProgreso(QWidget& ventana)
      : etiqueta(ventana.findChild<QLabel*>("LProceso")), barra(ventana.findChild<QProgressBar*>("Proceso")) {
    barra->installEventFilter(this);
    QObject::connect(barra, &QProgressBar::valueChanged, [this](int v) { valores.push_back(v); });
    reloj.start();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++pintadas;
    // Returning false lets each paint go through, so counting changes nothing.
    return false;
  }
  // What the label shows right after the run set it.
  void Anota() { textos.push_back(etiqueta->text().toStdString()); }
  QLabel* etiqueta;
  QProgressBar* barra;
  QElapsedTimer reloj;
  std::vector<std::string> textos;
  std::vector<int> valores;
  int pintadas = 0;
};

// The window with what its label shows noted after each step text.
class GesPuntosVista : public GesPuntos {
 public:
  using GesPuntos::GesPuntos;
  // The base call runs first, so the label already shows `texto` when Anota reads it.
  void Paso(const std::string& texto) override {
    GesPuntos::Paso(texto);
    if (vista) vista->Anota();
  }
  VistaProgreso* vista = nullptr;
};

// The labels naming a log carry its place in the run's list, in order; the
// bar climbs once over the whole run and ends at 100.
void EsperaCuentaDeListas(const VistaProgreso& vista, const std::string& prefijo, int total) {
  int anterior = 0, vistos = 0;
  for (const std::string& t : vista.textos) {
    if (!t.starts_with(prefijo)) continue;
    SCOPED_TRACE(t);
    // Each label must end in " (n de total)". For example, "Procesando QQ1AA.LOG (1 de 13)" gives
    // abre at " (1", and stoi reads 1, stopping at the space.
    const std::string cola = " de " + std::to_string(total) + ")";
    ASSERT_TRUE(t.ends_with(cola));
    const std::size_t abre = t.rfind(" (");
    const int n = std::stoi(t.substr(abre + 2));
    EXPECT_GT(n, anterior);
    EXPECT_LE(n, total);
    anterior = n;
    ++vistos;
  }
  // Needs at least two labels, so that checking the order means something.
  EXPECT_GT(vistos, 1);
  // The bar values never decrease across the whole run.
  for (std::size_t i = 1; i < vista.valores.size(); ++i) EXPECT_GE(vista.valores[i], vista.valores[i - 1]) << i;
  EXPECT_EQ(vista.barra->value(), 100);
}

TEST_F(VentanaGesPuntos, ElCruceDiceQueListaDeCuantasLlevaYTerminaEn100) {
  GuardaOpciones({"AnularQSO"});
  auto e = std::make_unique<EnlacePrueba>();
  e->f = &f;
  e->a = &a;
  // The window is built directly as the subclass, so its Paso override sees every step. Form_Load
  // is therefore called by hand here.
  auto* propia = new GesPuntosVista(std::move(e));
  ventana = propia;
  propia->Form_Load();
  // The total is taken from the window's own listing of valid logs.
  const int validas = Control<QListWidget>("ListasValidas")->count();
  ASSERT_GT(validas, 2);
  VistaProgreso vista(*ventana);
  propia->vista = &vista;
  Control<QPushButton>("Cruzar")->click();
  EsperaCuentaDeListas(vista, "Procesando ", validas);
  EXPECT_EQ(Control<QLabel>("LProceso")->text(), "FIN PROCESO");
}

// A scoring run that sets the bar once per QSO, 20,000 times per log: the
// label counts the logs, and the bar is painted no more than about 30
// times a second.
TEST_F(VentanaGesPuntos, ElCalculoCuentaLasListasYNoRepintaLaBarraEnCadaQso) {
  GuardaOpciones({"AnularQSO"});
  auto acciones = std::make_unique<AccionesPrueba>();
  VistaProgreso* observada = nullptr;
  // The lambda captures `observada` by reference. It sees the view set just before Calcular, not
  // the null it starts with.
  acciones->calcula = [&observada](EdicionConcurso& e, ProgresoEtapa& p) {
    const std::vector<std::string> cruzadas = e.Lista(ListaEdicion::Cruzadas);
    for (const std::string& c : cruzadas) {
      p.Paso("Calculando " + c);
      observada->Anota();
      p.Cede();
      p.Porcentaje(0);
      constexpr int kQso = 20000;
      for (int k = 1; k <= kQso; ++k) {
        // Sets the bar once for each QSO: 20,000 calls per log, yielding every hundred.
        p.Porcentaje(static_cast<int>(100LL * k / kQso));
        if (k % 100 == 0) p.Cede();
      }
    }
    p.Paso("FIN DE CÁLCULOS");
  };
  Abre(std::move(acciones));
  // Showing the window is needed for the bar to receive paint events at all.
  ventana->show();
  Control<QPushButton>("Cruzar")->click();
  const int cruzadas = Control<QListWidget>("ListasCruzadas")->count();
  ASSERT_GT(cruzadas, 2);
  // Flushes paints left over from the cross-check, so the view counts only the scoring run.
  QApplication::processEvents();
  VistaProgreso vista(*ventana);
  observada = &vista;
  Control<QPushButton>("Calcular")->click();
  const qint64 ms = vista.reloj.elapsed();
  EsperaCuentaDeListas(vista, "Calculando ", cruzadas);
  EXPECT_EQ(Control<QLabel>("LProceso")->text(), "FIN DE CÁLCULOS");
  // One paint per 33 ms at most, a few more for the first and the last.
  EXPECT_LE(vista.pintadas, ms / 33 + 4) << ms << " ms";
  // The bar's value also changes at most that often. Repeated or closely spaced values are not all
  // passed on.
  EXPECT_LE(static_cast<qint64>(vista.valores.size()), ms / 33 + 4) << ms << " ms";
}

TEST_F(VentanaGesPuntos, TeclasDeFuncion) {
  for (const std::string& log : plataforma::ListaFicheros(f.En("ListasValidas")))
    plataforma::BorraFichero(f.En("ListasValidas/" + log));
  GuardaOpciones({"AnularQSO"});
  Abre();
  // The keys go to a list that has no button of its own. This shows that the shortcuts act from
  // any focus.
  QWidget* foco = Control("ListasDeControl");
  // With a modifier: nothing.
  Tecla(foco, Qt::Key_F2, Qt::ShiftModifier);
  // With Shift or Control, F2 does nothing and shows no box.
  Tecla(foco, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
  // F2, F3 and F4 act as their buttons whatever has the focus.
  const std::pair<int, const char*> casos[] = {
      {Qt::Key_F2, "No hay LISTAS VÁLIDAS"},
      {Qt::Key_F3, "No se han cruzado las listas de los concursantes"},
      {Qt::Key_F4, "No se ha calculado las puntuaciones de los concursantes"},
  };
  for (const auto& [tecla, texto] : casos) {
    soporte::Mensajes().Reinicia();
    soporte::Mensajes().Espera(Respuesta::Aceptar, texto);
    Tecla(foco, tecla);
    EXPECT_EQ(soporte::Mensajes().Cajas().size(), 1u) << texto;
  }
  // A disabled button's key does nothing.
  soporte::Mensajes().Reinicia();
  // A disabled Cruzar makes F2 do nothing, so its guard box never comes up.
  Control("Cruzar")->setEnabled(false);
  Tecla(foco, Qt::Key_F2);
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}

}  // namespace
}  // namespace scoring
