// The life cycle of a contest driven through the main window's buttons, on a
// real contest database.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "database/listas_ocultas.h"
#include "fixture_principal.h"
#include "cabrillo/contexto_concurso.h"
#include "mainwindow/trovalis.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "soporte/mensajes_guion.h"

using prueba::Formulario;

namespace {

using L = listas::ListaTrabajo;

namespace fs = std::filesystem;
using prueba::Filas;
using plataforma::Respuesta;

// Drives the main window through its buttons against the contest database in the fixture's folder;
// each test builds the databases, starts the window with Arranca and then reads the tables back
// with Lee, Cuenta, Control and Volcado.
class CicloConcurso : public ::testing::Test {
 protected:
  void SetUp() override {}
  // The window is destroyed here, so it goes before the folder member it reads from.
  void TearDown() override { ventana.reset(); }

  // Starts the window in the same order the program does: load, show, make active, activate. Every
  // message box expected during the load must be queued with Espera before this call.
  void Arranca() {
    // The window takes ownership of the services object.
    auto s = std::make_unique<prueba::ServiciosGrabados>();
    ventana = std::make_unique<Trovalis>(std::move(s));
    ASSERT_TRUE(ventana->Form_Load());
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    ventana->Form_Activate();
    // Handles the pending activation and focus events, so the checks that follow see the window as
    // the operator would.
    QApplication::processEvents();
  }

  // Opens the Ledrima database in the test folder on each call and returns every row as strings.
  Filas Lee(const std::string& sql) {
    return prueba::LeeFilas((carpeta.Ruta() + "/Ledrima"), sql);
  }
  // The control table's row as {last number handed out, active contest}; an active value of "0"
  // means no contest is active.
  Filas Control() { return Lee("SELECT UltimoConcurso, ConcursoActivo FROM ControlConcursos"); }
  // Counts the rows of one contest in a table; the table name is put into the SQL as given.
  std::size_t Cuenta(const std::string& tabla, int numero) {
    return Lee("SELECT NumeroOrden FROM " + tabla + " WHERE NumeroOrden = " + std::to_string(numero)).size();
  }
  // Every row of every table, to compare the whole database.
  std::string Volcado() {
    // Tables are dumped in a fixed order, each under a "# name" line and each value followed by
    // "|", so two dumps are equal only when every listed table holds the same rows in the same
    // rowid order.
    std::string r;
    for (const char* t : {"Concursos", "ResumenCabrillo", "ControlConcursos", "ListaProv", "ListaDistritos",
                          "ListaMultEspeciales", "ListaPaises", "ListaPrefijos", "ListaCq", "ListaEspeciales",
                          "MultEspeciales"}) {
      r += std::string("# ") + t + "\n";
      for (const auto& fila : Lee(std::string("SELECT * FROM ") + t + " ORDER BY rowid")) {
        for (const auto& v : fila) r += v + "|";
        r += "\n";
      }
    }
    return r;
  }

  // A working list as the list editors give it back, and as they read it.
  void PonLista(L lista, const std::vector<const char*>& items) {
    // Copies the C strings into std::string, the form the list link takes.
    ventana->EnlaceListas()->PonLista(lista, std::vector<std::string>(items.begin(), items.end()));
  }
  std::vector<std::string> Items(L lista) { return ventana->EnlaceListas()->Lista(lista); }
  // Reads the first element of what the list link's Sufijo returns, as a bool.
  bool PrimerNumero() { return ventana->EnlaceListas()->Sufijo()[0]; }
  // Index 0 is the contest number box, 1 the name, 2 the edition.
  std::string Texto(int i) { return Formulario(*ventana).Text3[static_cast<std::size_t>(i)]->text().toStdString(); }

  // A contest that passes every check of the editor: name, edition, period,
  // one band, one mode.
  void LlenaEditor(const char* nombre, const char* edicion) {
    // Slot 0 is left empty so the indices match Text3, whose box 0 holds the number the editor
    // fills in itself. Dates are typed as DD-MM-YYYY; the save stores "01-03-2025" as
    // "2025-03-01".
    const char* textos[] = {nullptr, nombre, edicion, "01-03-2025", "08:00", "02-03-2025", "20:00"};
    for (int i = 1; i <= 6; ++i) Formulario(*ventana).Text3[static_cast<std::size_t>(i)]->setText(textos[i]);
    // One band and one mode are the least the editor's checks accept.
    Formulario(*ventana).Banda[4]->setChecked(true);
    Formulario(*ventana).Modo[1]->setChecked(true);
  }
  // The Cabrillo format window saves the contest's row meanwhile.
  void GuardaFormatoCabrillo(int numero) {
    // Every create in these tests stores this row before Aceptar; a row left for a number that is
    // never created is removed when a create is cancelled or a new one opens.
    carpeta.Ejecuta("INSERT INTO ResumenCabrillo (NumeroOrden, SingleOp, \"ALL\", EMailConcurso) VALUES (" +
                    std::to_string(numero) + ", 1, 1, 'concurso@example.org')");
  }
  // A stored contest that passes the editor's checks as it is.
  void AgregaConcursoValido(int numero, const std::string& nombre, const std::string& edicion,
                            std::vector<prueba::Columna> otras = {}) {
    // The columns are written straight to the table, so the dates are already in the stored
    // YYYY-MM-DD form; the options in otras are added after them.
    std::vector<prueba::Columna> columnas = {{"DesdeDia", "2025-03-01"}, {"DesdeHora", "08:00"},
                                             {"HastaDia", "2025-03-02"}, {"HastaHora", "20:00"},
                                             {"Banda14", "1"},           {"ModoCW", "1"}};
    columnas.insert(columnas.end(), otras.begin(), otras.end());
    carpeta.AgregaConcurso(numero, nombre, edicion, columnas);
    // The contest gets its Cabrillo row as well, as a saved create would leave it.
    GuardaFormatoCabrillo(numero);
  }
  // Each combo item carries its contest number as data.
  int NumeroSeleccionado() { return Formulario(*ventana).Combo1->currentData().toInt(); }
  void Selecciona(int numero) {
    // findData gives -1 for a number not in the combo, which leaves nothing selected.
    Formulario(*ventana).Combo1->setCurrentIndex(Formulario(*ventana).Combo1->findData(numero));
  }

  // The folder holding the databases and the contest folders.
  prueba::CarpetaPrueba carpeta;
  std::unique_ptr<Trovalis> ventana;
};

// One contest created, modified, picked and deleted, then a second one deleted to show that
// numbers are never reused.
TEST_F(CicloConcurso, AltaConsultaModificacionYBorrado) {
  carpeta.CreaBases(-1);
  // The databases are made so the window opens with no contest; the box for that is queued before
  // the start.
  soporte::Mensajes().Espera(Respuesta::Aceptar, "No hay Concursos CONFIGURADOS");
  Arranca();

  // ---- Create: the first contest gets number 1, which the operator
  // cannot change.
  Formulario(*ventana).AltaReg->click();
  // In create mode the number box and box 7 are locked, the name is open, and the pick button is
  // off.
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Alta);
  EXPECT_EQ(Texto(0), "1");
  EXPECT_TRUE(Formulario(*ventana).Bloqueado(0));
  EXPECT_FALSE(Formulario(*ventana).Bloqueado(1));
  EXPECT_TRUE(Formulario(*ventana).Bloqueado(7));
  EXPECT_TRUE(Formulario(*ventana).Aceptar->isEnabled());
  EXPECT_FALSE(Formulario(*ventana).ConsultaReg->isEnabled());
  // No control row exists until the first create is saved.
  EXPECT_TRUE(Control().empty());

  LlenaEditor("PRUEBA", "2025");
  Formulario(*ventana).Multiplicadores->setChecked(true);
  Formulario(*ventana).CadaProv->setChecked(true);
  Formulario(*ventana).ExcluirProv->setChecked(true);
  Formulario(*ventana).CadaCq->setChecked(true);
  Formulario(*ventana).ExcluirCq->setChecked(true);
  Formulario(*ventana).RecibirPuntos->setChecked(true);
  // The province list and its exclusion list run side by side: "" for "M" is stored as
  // ProvExcluida 0, "SI" for "B" as -1.
  PonLista(L::ListaProv, {"M", "B"});
  PonLista(L::ListaExProv, {"", "SI"});
  PonLista(L::ListaExZonasCq, {"14"});
  PonLista(L::ListaExPaises, {"230"});  // CadaPais not ticked: not stored
  PonLista(L::ListaEstEsp, {"QQ1ABC"});
  PonLista(L::ListaPuntosEsp, {"5"});
  GuardaFormatoCabrillo(1);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Alta del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  // Two boxes: the one shown at start and the one confirming the create.
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 2u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[1].titulo, "ALTA");
  EXPECT_EQ(soporte::Mensajes().Cajas()[1].icono, plataforma::Icono::Informacion);

  // Booleans are stored as -1 and 0; the AnularQSO, AnularCinco and AnularPorBandaDistinta columns
  // come out as -1 though the test never set them.
  EXPECT_EQ(Lee("SELECT NumeroOrden, Concurso, Edicion, DesdeDia, HastaHora, AnularQSO, AnularCinco, "
                "AnularPorBandaDistinta, AnularPorFecha, AnularPorFechaDistinta, AnularPorRSTDistinto, CadaProv "
                "FROM Concursos"),
            (Filas{{"1", "PRUEBA", "2025", "2025-03-01", "20:00", "-1", "-1", "-1", "0", "0", "0", "-1"}}));
  EXPECT_EQ(Lee("SELECT CodigoProv, ProvExcluida FROM ListaProv WHERE NumeroOrden = 1 ORDER BY rowid"),
            (Filas{{"M", "0"}, {"B", "-1"}}));
  EXPECT_EQ(Lee("SELECT CqExcluido FROM ListaCq WHERE NumeroOrden = 1"), (Filas{{"14"}}));
  EXPECT_EQ(Lee("SELECT Estacion, Puntos FROM ListaEspeciales WHERE NumeroOrden = 1"), (Filas{{"QQ1ABC", "5"}}));
  EXPECT_EQ(Cuenta("ListaPaises", 1), 0u);
  // The country list is emptied in the editor too, since its box was not ticked.
  EXPECT_TRUE(Items(L::ListaExPaises).empty());
  EXPECT_EQ(Cuenta("ResumenCabrillo", 1), 1u);
  // The first create becomes both the last number handed out and the active contest.
  EXPECT_EQ(Control(), (Filas{{"1", "1"}}));
  // The contest folder is named name_edition and gets its ListasValidas folder on save.
  EXPECT_TRUE(fs::is_directory(carpeta.Ruta() + "/PRUEBA_2025/ListasValidas"));
  ASSERT_EQ(Formulario(*ventana).Combo1->count(), 1);
  EXPECT_EQ(Formulario(*ventana).Combo1->currentText().toStdString(), "PRUEBA .- Edición: 2025");
  EXPECT_EQ(NumeroSeleccionado(), 1);
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);
  EXPECT_EQ(ventana->Contexto().NumeroConcursoActual, 1);
  EXPECT_TRUE(ventana->Contexto().HayConcursoCargado);
  EXPECT_TRUE(Formulario(*ventana).ModificarReg->isEnabled());
  EXPECT_FALSE(Formulario(*ventana).Aceptar->isEnabled());
  // After the save the editor is closed again: fields locked, boxes disabled.
  EXPECT_TRUE(Formulario(*ventana).Bloqueado(1));
  EXPECT_FALSE(Formulario(*ventana).Banda[4]->isEnabled());

  // ---- Modify: a new edition and another zone list; the control row stays.
  Formulario(*ventana).ModificarReg->click();
  // The number stays locked during a modify; the rest of the fields open.
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Modificar);
  EXPECT_TRUE(Formulario(*ventana).Bloqueado(0));
  EXPECT_FALSE(Formulario(*ventana).Bloqueado(2));
  Formulario(*ventana).Text3[2]->setText("2026");
  PonLista(L::ListaExZonasCq, {"15"});
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Modificación del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  // Columns the modify did not touch, such as AnularQSO, keep their stored values.
  EXPECT_EQ(Lee("SELECT Edicion, AnularQSO FROM Concursos WHERE NumeroOrden = 1"), (Filas{{"2026", "-1"}}));
  EXPECT_EQ(Lee("SELECT CqExcluido FROM ListaCq WHERE NumeroOrden = 1"), (Filas{{"15"}}));
  // A modify changes neither the last number nor the active contest.
  EXPECT_EQ(Control(), (Filas{{"1", "1"}}));
  EXPECT_EQ(Formulario(*ventana).Combo1->itemText(0).toStdString(), "PRUEBA .- Edición: 2026");
  // The new edition gives a new folder, PRUEBA_2026.
  EXPECT_TRUE(fs::is_directory(carpeta.Ruta() + "/PRUEBA_2026/ListasValidas"));
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);

  // ---- A second contest becomes the active one.
  Formulario(*ventana).AltaReg->click();
  // The next number is 2, and the lists loaded from contest 1 are cleared for the create.
  EXPECT_EQ(Texto(0), "2");
  EXPECT_TRUE(Items(L::ListaProv).empty());
  LlenaEditor("OTRO", "2025");
  GuardaFormatoCabrillo(2);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Alta del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  // A saved create becomes the active contest.
  EXPECT_EQ(Control(), (Filas{{"2", "2"}}));
  EXPECT_EQ(Formulario(*ventana).Combo1->count(), 2);

  // ---- Pick the first one: it is loaded with its lists and made active.
  Formulario(*ventana).ConsultaReg->click();
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Consulta);
  // The pick mode shows the contest selection panel.
  EXPECT_TRUE(Formulario(*ventana).SeleccionConcurso->isVisible());
  Selecciona(1);
  Formulario(*ventana).Aceptar->click();
  EXPECT_FALSE(Formulario(*ventana).SeleccionConcurso->isVisible());
  EXPECT_EQ(Texto(1), "PRUEBA");
  EXPECT_EQ(Texto(2), "2026");
  // Picking loads the contest's lists back into the editor in stored order.
  EXPECT_EQ(Items(L::ListaProv), (std::vector<std::string>{"M", "B"}));
  EXPECT_EQ(Items(L::ListaExProv), (std::vector<std::string>{"", "SI"}));
  EXPECT_EQ(Items(L::ListaExZonasCq), (std::vector<std::string>{"15"}));
  // The special band list comes back as a single "*", though the test never set it.
  EXPECT_EQ(Items(L::ListaBandaEsp), (std::vector<std::string>{"*"}));
  // The picked contest becomes active; the last number stays 2.
  EXPECT_EQ(Control(), (Filas{{"2", "1"}}));
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);

  // ---- Delete, answering No first: nothing changes.
  Formulario(*ventana).BorrarReg->click();
  // Delete puts the focus on Cancelar.
  EXPECT_TRUE(Formulario(*ventana).Cancelar->hasFocus());
  soporte::Mensajes().Espera(Respuesta::No, "De verdad quiere BORRAR este CONCURSO");
  // With No the delete ends without change; the editor stays in pick mode with Aceptar disabled.
  Formulario(*ventana).Aceptar->click();
  const auto& pregunta = soporte::Mensajes().Cajas().back();
  EXPECT_EQ(pregunta.titulo, "VERIFICAR BORRADO DE QSO");
  EXPECT_EQ(pregunta.icono, plataforma::Icono::Error);
  EXPECT_EQ(pregunta.botones, plataforma::Botones::SiNo);
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Consulta);
  EXPECT_EQ(Cuenta("Concursos", 1), 1u);
  EXPECT_EQ(Texto(1), "PRUEBA");
  EXPECT_FALSE(Formulario(*ventana).Aceptar->isEnabled());

  // ---- Yes: every row of the contest goes; its folder stays.
  Formulario(*ventana).BorrarReg->click();
  soporte::Mensajes().Espera(Respuesta::Si, "De verdad quiere BORRAR este CONCURSO");
  Formulario(*ventana).Aceptar->click();
  // Every row of contest 1 goes from each table, while contest 2's rows stay.
  for (const char* t : {"Concursos", "ListaProv", "ListaCq", "ListaEspeciales", "ResumenCabrillo"})
    EXPECT_EQ(Cuenta(t, 1), 0u) << t;
  EXPECT_EQ(Cuenta("Concursos", 2), 1u);
  EXPECT_EQ(Cuenta("ResumenCabrillo", 2), 1u);
  // Deleting the active contest leaves no contest active; the last number does not go down.
  EXPECT_EQ(Control(), (Filas{{"2", "0"}}));
  // The folder is not removed with the rows.
  EXPECT_TRUE(fs::is_directory(carpeta.Ruta() + "/PRUEBA_2026"));
  ASSERT_EQ(Formulario(*ventana).Combo1->count(), 1);
  EXPECT_EQ(NumeroSeleccionado(), 2);
  // The editor and the context are cleared, so only Alta is left enabled.
  EXPECT_EQ(Texto(1), "");
  EXPECT_TRUE(Items(L::ListaProv).empty());
  EXPECT_EQ(ventana->Contexto().NombreConcurso, "");
  EXPECT_EQ(ventana->Contexto().NumeroConcursoActual, 0);
  EXPECT_FALSE(ventana->Contexto().HayConcursoCargado);
  EXPECT_FALSE(Formulario(*ventana).ModificarReg->isEnabled());
  EXPECT_TRUE(Formulario(*ventana).AltaReg->isEnabled());

  // ---- Delete the last one created: its number is not handed out again.
  Formulario(*ventana).ConsultaReg->click();
  Selecciona(2);
  Formulario(*ventana).Aceptar->click();
  Formulario(*ventana).BorrarReg->click();
  soporte::Mensajes().Espera(Respuesta::Si, "De verdad quiere BORRAR este CONCURSO");
  Formulario(*ventana).Aceptar->click();
  // Deleting the contest with the last number leaves UltimoConcurso at 2, so the next create
  // proposes 3.
  EXPECT_EQ(Control(), (Filas{{"2", "0"}}));
  Formulario(*ventana).AltaReg->click();
  EXPECT_EQ(Texto(0), "3");
}

// A save that fails partway is rolled back as a whole, and the editor keeps what the operator
// typed so the same save can be repeated.
TEST_F(CicloConcurso, UnFalloAMitadDeGuardarDejaLaBaseComoEstaba) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025", {{"Multiplicadores", "1"}, {"CadaCq", "1"}, {"ExcluirCq", "1"}});
  // Two zones stored, so the modify has one row to keep, one to delete and one to add.
  carpeta.Ejecuta("INSERT INTO ListaCq (NumeroOrden, CqExcluido) VALUES (1, '14'), (1, '20')");
  Arranca();
  ASSERT_EQ(Items(L::ListaExZonasCq), (std::vector<std::string>{"14", "20"}));
  const std::string antes = Volcado();

  // The database refuses the third write of the save: the contest row and
  // the deletion of zone 20 are written before it.
  carpeta.Ejecuta("CREATE TRIGGER falla BEFORE INSERT ON ListaCq BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  Formulario(*ventana).ModificarReg->click();
  Formulario(*ventana).Text3[2]->setText("2026");
  PonLista(L::ListaExZonasCq, {"14", "16"});
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  // The only box is the error, and its text tells the operator the database was left as it was.
  Formulario(*ventana).Aceptar->click();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ERROR");
  EXPECT_NE(soporte::Mensajes().Cajas()[0].texto.find("queda como estaba"), std::string::npos);
  // The dump matches the one taken before, so the contest row and the deletion of zone 20 were
  // undone too.
  EXPECT_EQ(Volcado(), antes);
  // The editor stays in modify mode, so Aceptar can be pressed again.
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Modificar);
  // No folder is made for the new edition when the save fails.
  EXPECT_FALSE(fs::exists(carpeta.Ruta() + "/PRUEBA_2026"));
  // What the operator typed stays in the editor.
  EXPECT_EQ(Items(L::ListaExZonasCq), (std::vector<std::string>{"14", "16"}));

  // Once the database takes writes again, the same save goes through.
  carpeta.Ejecuta("DROP TRIGGER falla");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Modificación del Concurso efectuada");
  // The same click, with no retyping, now saves.
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(Lee("SELECT Edicion FROM Concursos"), (Filas{{"2026"}}));
  EXPECT_EQ(Lee("SELECT CqExcluido FROM ListaCq ORDER BY rowid"), (Filas{{"14"}, {"16"}}));

  // A failed delete leaves everything too.
  const std::string guardado = Volcado();
  // The trigger aborts any deletion from ListaCq, which the delete of contest 1 needs.
  carpeta.Ejecuta("CREATE TRIGGER falla BEFORE DELETE ON ListaCq BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
  Formulario(*ventana).BorrarReg->click();
  // The confirmation is answered Si first, then the error box with Aceptar, in the order they are
  // shown.
  soporte::Mensajes().Espera(Respuesta::Si, "De verdad quiere BORRAR este CONCURSO");
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, "ERROR");
  // Nothing was deleted: the dump matches the one taken after the good save.
  EXPECT_EQ(Volcado(), guardado);
  EXPECT_EQ(Formulario(*ventana).Combo1->count(), 1);
  EXPECT_EQ(Texto(1), "PRUEBA");
  // Cancelling shows the stored contest.
  Formulario(*ventana).Cancelar->click();
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);
  EXPECT_TRUE(ventana->Contexto().HayConcursoCargado);
}

// A create that fails while writing its lists writes nothing and can be saved again with the same
// data.
TEST_F(CicloConcurso, UnAltaFallidaNoDejaNadaYPuedeRepetirse) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025");
  Arranca();
  const std::string antes = Volcado();
  Formulario(*ventana).AltaReg->click();
  EXPECT_EQ(Texto(0), "10");  // the control row says 9 was the last one
  LlenaEditor("NUEVO", "2025");
  Formulario(*ventana).Multiplicadores->setChecked(true);
  Formulario(*ventana).CadaProv->setChecked(true);
  PonLista(L::ListaProv, {"M"});
  // The Cabrillo row for number 10 is written before the failing save, so the dump is compared
  // with the one taken after it.
  GuardaFormatoCabrillo(10);
  const std::string conFormato = Volcado();
  // The trigger aborts the province list insert that the create makes for "M".
  carpeta.Ejecuta("CREATE TRIGGER falla BEFORE INSERT ON ListaProv BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  soporte::Mensajes().Espera(Respuesta::Aceptar);
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, "ERROR");
  // The failed create leaves exactly the rows that were there before Aceptar, the Cabrillo row for
  // 10 included.
  EXPECT_EQ(Volcado(), conFormato);
  EXPECT_EQ(Formulario(*ventana).Combo1->count(), 1);
  // The editor stays in create mode with number 10.
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Alta);

  carpeta.Ejecuta("DROP TRIGGER falla");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Alta del Concurso efectuada");
  // Once the trigger is gone the same create saves as contest 10 with its province, and becomes
  // last and active.
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(Lee("SELECT NumeroOrden, Concurso FROM Concursos ORDER BY NumeroOrden"),
            (Filas{{"1", "PRUEBA"}, {"10", "NUEVO"}}));
  EXPECT_EQ(Lee("SELECT CodigoProv FROM ListaProv WHERE NumeroOrden = 10"), (Filas{{"M"}}));
  EXPECT_EQ(Control(), (Filas{{"10", "10"}}));
  EXPECT_NE(Volcado(), antes);
}

// A modify that would give a contest the name and edition of another one is refused without
// writing; its own name and edition are not counted as taken.
TEST_F(CicloConcurso, GuardarConElNombreYLaEdicionDeOtroConcursoSeRechaza) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2024");
  AgregaConcursoValido(2, "PRUEBA", "2025");
  Arranca();
  const std::string antes = Volcado();

  // Only the edition changes, to that of the other contest.
  Formulario(*ventana).ModificarReg->click();
  // Contest 1 is loaded; only its edition changes to that of contest 2.
  Formulario(*ventana).Text3[2]->setText("2025");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Ya hay un concurso con el MISMO NOMBRE y EDICIÓN");
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, "CONCURSO");
  EXPECT_EQ(soporte::Mensajes().Cajas().back().icono, plataforma::Icono::Error);
  // The refusal leaves the editor in modify mode with Aceptar enabled.
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Modificar);
  EXPECT_TRUE(Formulario(*ventana).Aceptar->isEnabled());
  EXPECT_EQ(Volcado(), antes);

  // An edition of its own is accepted, and so is saving without a change.
  Formulario(*ventana).Text3[2]->setText("2023");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Modificación del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  // A modify saved with no change is accepted: the check does not match the contest against
  // itself.
  Formulario(*ventana).ModificarReg->click();
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Modificación del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(Lee("SELECT NumeroOrden, Edicion FROM Concursos ORDER BY NumeroOrden"),
            (Filas{{"1", "2023"}, {"2", "2025"}}));
}

// A create clears everything the loaded contest put in the editor and context; cancelling it
// removes its Cabrillo row and keeps the control row.
TEST_F(CicloConcurso, UnAltaCanceladaNoHeredaNadaDelConcursoAnterior) {
  carpeta.CreaBases(1);
  // Columns that fill context fields and flags, to see that the create empties them.
  AgregaConcursoValido(1, "PRUEBA", "2025",
                       {{"EMailReclamaciones", "quejas@example.org"}, {"WEBConcurso", "example.org"},
                        {"ExcluirMismoPais", "1"}, {"CadaSufijo", "1"}, {"PrimerNumero", "1"}});
  carpeta.Ejecuta("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (1, 'M', 0)");
  Arranca();
  // The loaded contest did set these values before the create.
  ASSERT_EQ(ventana->Contexto().CorreoReclamaciones, "quejas@example.org");
  ASSERT_TRUE(PrimerNumero());

  Formulario(*ventana).AltaReg->click();
  // The number comes from the control row's last value, 9, plus one.
  EXPECT_EQ(Texto(0), "10");
  EXPECT_EQ(Texto(1), "");
  EXPECT_TRUE(Items(L::ListaProv).empty());
  EXPECT_EQ(ventana->Contexto().CorreoReclamaciones, "");
  EXPECT_EQ(ventana->Contexto().DireccionWebConcurso, "");
  EXPECT_FALSE(ventana->Contexto().OpcionExcluirMismoPais);
  EXPECT_FALSE(PrimerNumero());
  EXPECT_FALSE(ventana->Contexto().HayConcursoCargado);

  // The Cabrillo format saved for it meanwhile goes with the cancel.
  GuardaFormatoCabrillo(10);
  Formulario(*ventana).Cancelar->click();
  // The cancel removes the Cabrillo row for 10 and leaves the one for 1; the control row is
  // untouched.
  EXPECT_EQ(Cuenta("ResumenCabrillo", 10), 0u);
  EXPECT_EQ(Cuenta("ResumenCabrillo", 1), 1u);
  EXPECT_EQ(Control(), (Filas{{"9", "1"}}));
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);
  EXPECT_TRUE(Formulario(*ventana).Bloqueado(1));
  // After the cancel the editor is closed again, with its fields locked and band boxes disabled.
  EXPECT_FALSE(Formulario(*ventana).Banda[0]->isEnabled());
  // The next create proposes the same number again.
  Formulario(*ventana).AltaReg->click();
  EXPECT_EQ(Texto(0), "10");
  Formulario(*ventana).Cancelar->click();
}

// A working list missing from the window would be stored and loaded as
// nothing, without a word.
TEST_F(CicloConcurso, LaVentanaTieneCadaListaDeTrabajo) {
  // Each list is set to a one-item list holding its own name, so a list that is not linked to the
  // window reads back empty and fails the comparison.
  carpeta.CreaBases(-1);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "No hay Concursos CONFIGURADOS");
  Arranca();
  int cuantas = 0;
  auto enlace = ventana->EnlaceListas();
  for (const listas::DefinicionGrupo& g : listas::Grupos())
    for (L lista : g.listas) {
      const std::vector<std::string> items = {std::string(listas::NombreLista(lista))};
      enlace->PonLista(lista, items);
      EXPECT_EQ(enlace->Lista(lista), items) << items[0];
      ++cuantas;
    }
  // The groups hold 24 lists in all; a list added to a group raises this count.
  EXPECT_EQ(cuantas, 24);
}

TEST_F(CicloConcurso, UnAltaNoHeredaElFormatoDeUnAltaSinTerminar) {
  // A Cabrillo row left for number 10 before the program starts.
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025");
  // A create whose Cabrillo format was saved when the program was closed
  // before the create ended.
  GuardaFormatoCabrillo(10);
  Arranca();
  Formulario(*ventana).AltaReg->click();
  EXPECT_EQ(Texto(0), "10");
  // Opening the create removes the leftover row for the proposed number, and only that one.
  EXPECT_EQ(Cuenta("ResumenCabrillo", 10), 0u);
  EXPECT_EQ(Cuenta("ResumenCabrillo", 1), 1u);
  EXPECT_EQ(Control(), (Filas{{"9", "1"}}));
  Formulario(*ventana).Cancelar->click();
}

// Cancelling a modify reloads the stored contest, lists included; cancelling a delete or a pick
// changes nothing.
TEST_F(CicloConcurso, CancelarUnaModificacionVuelveAMostrarLoGuardado) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025", {{"Multiplicadores", "1"}, {"CadaCq", "1"}, {"ExcluirCq", "1"}});
  carpeta.Ejecuta("INSERT INTO ListaCq (NumeroOrden, CqExcluido) VALUES (1, '14')");
  Arranca();
  Formulario(*ventana).ModificarReg->click();
  Formulario(*ventana).Text3[1]->setText("OTRO NOMBRE");
  // The editor list changes here, but nothing is saved.
  PonLista(L::ListaExZonasCq, {"1", "2", "3"});
  Formulario(*ventana).Cancelar->click();
  EXPECT_EQ(Texto(1), "PRUEBA");
  EXPECT_EQ(Items(L::ListaExZonasCq), (std::vector<std::string>{"14"}));
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);
  EXPECT_TRUE(Formulario(*ventana).Bloqueado(1));
  EXPECT_TRUE(Formulario(*ventana).ModificarReg->isEnabled());
  // With nothing being edited Cancelar is disabled and Modificar is enabled again.
  EXPECT_FALSE(Formulario(*ventana).Cancelar->isEnabled());

  // Cancelling a delete and a pick.
  Formulario(*ventana).BorrarReg->click();
  // Cancelling a delete returns to no operation, and the contest stays.
  Formulario(*ventana).Cancelar->click();
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);
  EXPECT_EQ(Cuenta("Concursos", 1), 1u);
  Formulario(*ventana).ConsultaReg->click();
  Formulario(*ventana).Cancelar->click();
  // Cancelling a pick hides the panel but leaves the operation as Consulta.
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Consulta);
  EXPECT_FALSE(Formulario(*ventana).SeleccionConcurso->isVisible());
  EXPECT_TRUE(Formulario(*ventana).AltaReg->isEnabled());

  // A pick with nothing selected finds nothing.
  Formulario(*ventana).ConsultaReg->click();
  // Index -1 leaves the combo with nothing selected, so the pick has no number.
  Formulario(*ventana).Combo1->setCurrentIndex(-1);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "No se han encontrado CONCURSOS con estas condiciones");
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, "CONSULTA");
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Consulta);
  // The failed pick leaves pick mode with Aceptar disabled.
  EXPECT_FALSE(Formulario(*ventana).Aceptar->isEnabled());
}

// The option boxes that can be clicked while nothing is being edited.
std::vector<std::string> CasillasAbiertas(Trovalis& v) {
  std::vector<std::string> r;
  const prueba::FormularioPrincipal f = Formulario(v);
  // Options are named by their column and bands and modes by their object names, so a failure
  // shows which box was left open.
  for (principal::Opcion o : principal::OpcionesEnOrdenDeCarga())
    if (f.Casilla(o)->isEnabled()) r.push_back(std::string(principal::ColumnaOpcion(o)));
  for (QCheckBox* c : f.Banda)
    if (c->isEnabled()) r.push_back(c->objectName().toStdString());
  for (QCheckBox* c : f.Modo)
    if (c->isEnabled()) r.push_back(c->objectName().toStdString());
  return r;
}

// A cancelled modification reloads the stored contest, whose boxes run
// their handlers again ("Multiplicadores Por" enables the 44 multiplier
// boxes): afterwards no option box can be clicked, and a later modification
// saves only what was changed during it.
TEST_F(CicloConcurso, TrasCancelarUnaModificacionLasOpcionesQuedanCerradas) {
  // The contest stored with Multiplicadores on, whose handler opens other boxes when it runs.
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025",
                       {{"Multiplicadores", "1"}, {"CadaCq", "1"}, {"ExcluirCq", "1"}, {"CadaBanda", "1"}});
  carpeta.Ejecuta("INSERT INTO ListaCq (NumeroOrden, CqExcluido) VALUES (1, '14')");
  Arranca();
  EXPECT_EQ(CasillasAbiertas(*ventana), std::vector<std::string>{});

  Formulario(*ventana).ModificarReg->click();
  ASSERT_TRUE(Formulario(*ventana).Multiplicadores->isEnabled());
  // The click unticks Multiplicadores during the modify.
  Formulario(*ventana).Multiplicadores->click();
  ASSERT_FALSE(Formulario(*ventana).Multiplicadores->isChecked());
  Formulario(*ventana).Cancelar->click();
  // The cancel reloads the stored value, ticking it again.
  ASSERT_TRUE(Formulario(*ventana).Multiplicadores->isChecked());
  EXPECT_EQ(CasillasAbiertas(*ventana), std::vector<std::string>{});

  // The same after cancelling a create, a delete and a pick.
  Formulario(*ventana).AltaReg->click();
  // In create mode ticking Multiplicadores opens the boxes under it, such as CadaPais.
  Formulario(*ventana).Multiplicadores->click();
  ASSERT_TRUE(Formulario(*ventana).CadaPais->isEnabled());
  Formulario(*ventana).Cancelar->click();
  EXPECT_EQ(CasillasAbiertas(*ventana), std::vector<std::string>{});
  Formulario(*ventana).ConsultaReg->click();
  Selecciona(1);
  Formulario(*ventana).Aceptar->click();
  ASSERT_EQ(ventana->Contexto().NumeroConcursoActual, 1);
  EXPECT_EQ(CasillasAbiertas(*ventana), std::vector<std::string>{});
  Formulario(*ventana).BorrarReg->click();
  Formulario(*ventana).Cancelar->click();
  Formulario(*ventana).ConsultaReg->click();
  Formulario(*ventana).Cancelar->click();
  EXPECT_EQ(CasillasAbiertas(*ventana), std::vector<std::string>{});
}

// The option boxes a load sets open the points grid and the hours box for a
// create or a modify; after a load nothing is being edited.
TEST_F(CicloConcurso, TrasCargarUnConcursoElEditorQuedaCerrado) {
  // Loading a contest sets the boxes and the hours field but leaves every text field locked until
  // a modify.
  carpeta.CreaBases(1);
  // The same options for contests 1 and 2; contest 3 has none, so a pick of it unticks the boxes.
  const std::vector<prueba::Columna> opciones = {{"RecibirSiglas", "1"}, {"RecibirPuntos", "1"},
                                                 {"RepetirCadaHoras", "1"}, {"RepetirHoras", "2"},
                                                 {"PuntosMismoPais", "3"}};
  AgregaConcursoValido(1, "PUNTOS", "2025", opciones);
  AgregaConcursoValido(2, "HORAS", "2025", opciones);
  AgregaConcursoValido(3, "SIN OPCIONES", "2025");
  Arranca();
  // Contest 1 is the active one, so it is loaded at start.
  ASSERT_EQ(ventana->Contexto().NumeroConcursoActual, 1);
  ASSERT_TRUE(Formulario(*ventana).RecibirPuntos->isChecked());
  ASSERT_TRUE(Formulario(*ventana).RepetirCadaHoras->isChecked());
  // The hours field shows the RepetirHoras value, 2.
  EXPECT_EQ(Texto(principal::kCampoHoras), "2");
  for (int i = 0; i < principal::kNumeroCamposTexto; ++i) EXPECT_TRUE(Formulario(*ventana).Bloqueado(i)) << i;

  // An accepted pick of another contest, after one that clears the boxes.
  Formulario(*ventana).ConsultaReg->click();
  Selecciona(3);
  Formulario(*ventana).Aceptar->click();
  ASSERT_EQ(ventana->Contexto().NumeroConcursoActual, 3);
  ASSERT_FALSE(Formulario(*ventana).RecibirPuntos->isChecked());
  Formulario(*ventana).ConsultaReg->click();
  Selecciona(2);
  Formulario(*ventana).Aceptar->click();
  ASSERT_EQ(ventana->Contexto().NumeroConcursoActual, 2);
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Ninguna);
  for (int i = 0; i < principal::kNumeroCamposTexto; ++i) EXPECT_TRUE(Formulario(*ventana).Bloqueado(i)) << i;
  // After a pick the focus goes to the Alta button.
  EXPECT_EQ(ventana->focusWidget(), Formulario(*ventana).AltaReg);

  // A modify opens them again.
  Formulario(*ventana).ModificarReg->click();
  // A modify opens the first points field and the hours field.
  EXPECT_FALSE(Formulario(*ventana).Bloqueado(principal::kPrimerPunto));
  EXPECT_FALSE(Formulario(*ventana).Bloqueado(principal::kCampoHoras));
  Formulario(*ventana).Cancelar->click();
  // The cancel locks every text field again.
  for (int i = 0; i < principal::kNumeroCamposTexto; ++i) EXPECT_TRUE(Formulario(*ventana).Bloqueado(i)) << i;
}

// A create with the name and edition of a stored contest is refused without writing; another
// edition of the same name is a new contest.
TEST_F(CicloConcurso, UnAltaConElNombreYLaEdicionDeOtroConcursoSeRechaza) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025");
  Arranca();
  const std::string antes = Volcado();

  Formulario(*ventana).AltaReg->click();
  LlenaEditor("PRUEBA", "2025");
  GuardaFormatoCabrillo(10);
  // The focus is moved away so that the refusal can be seen to put it back on the name.
  Formulario(*ventana).Text3[3]->setFocus();
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Ya hay un concurso con el MISMO NOMBRE y EDICIÓN");
  Formulario(*ventana).Aceptar->click();
  // Only the refusal's box is shown, since the start found a contest.
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "CONCURSO");
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].icono, plataforma::Icono::Error);
  EXPECT_EQ(ventana->focusWidget(), Formulario(*ventana).Text3[1]);
  EXPECT_EQ(ventana->Operacion(), principal::OperacionEditor::Alta);
  EXPECT_TRUE(Formulario(*ventana).Aceptar->isEnabled());
  EXPECT_EQ(Lee("SELECT NumeroOrden FROM Concursos"), (Filas{{"1"}}));
  // The refused create hands out no number: the control row stays at 9 and 1.
  EXPECT_EQ(Control(), (Filas{{"9", "1"}}));
  EXPECT_EQ(Formulario(*ventana).Combo1->count(), 1);

  // Another edition of the same contest is a new contest.
  Formulario(*ventana).Text3[2]->setText("2026");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Alta del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(Lee("SELECT NumeroOrden, Concurso, Edicion FROM Concursos ORDER BY NumeroOrden"),
            (Filas{{"1", "PRUEBA", "2025"}, {"10", "PRUEBA", "2026"}}));
  EXPECT_NE(Volcado(), antes);
}

// A name and edition that the editor tells apart from a stored contest's
// but that would name the same folder are refused, on a create and on a
// save, with a box naming the other contest; nothing is written and no
// folder is made.
TEST_F(CicloConcurso, UnNombreYEdicionConLaCarpetaDeOtroConcursoSeRechazan) {
  // The stored contest "CQ_E" of edition "25" has the folder CQ_E_25.
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "CQ_E", "25");
  AgregaConcursoValido(2, "OTRO", "2025");
  Arranca();
  // Lists the folder names in the test folder, to see that a refused save made none.
  const auto carpetas = [this] {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta.Ruta()))
      if (e.is_directory()) r.insert(e.path().filename().string());
    return r;
  };
  // The edition box takes four characters.
  struct Caso {
    bool alta;  // a new contest; otherwise contest 2 is saved
    // carpeta is the folder the typed name and edition would give; otro is how the box names the
    // contest that has it.
    std::string nombre, edicion, carpeta, otro;
  } casos[] = {
      {true, "CQ", "E_25", "CQ_E_25", "\"CQ_E\" edición \"25\""},
      {true, " CQ_E", "25", "CQ_E_25", "\"CQ_E\" edición \"25\""},
      {true, " cq", "e_25", "cq_e_25", "\"CQ_E\" edición \"25\""},
      {false, "CQ", "E_25", "CQ_E_25", "\"CQ_E\" edición \"25\""},
      {false, "  cq_e", "25", "cq_e_25", "\"CQ_E\" edición \"25\""},
      {false, " Cq", "E_25", "Cq_E_25", "\"CQ_E\" edición \"25\""},
  };
  // Each case starts with nothing being edited and ends with Cancelar, so the next one starts from
  // the same state.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre + " / " + c.edicion);
    // For a save, contest 2 is picked first so the change goes to it.
    if (!c.alta) {
      Formulario(*ventana).ConsultaReg->click();
      Selecciona(2);
      Formulario(*ventana).Aceptar->click();
      ASSERT_EQ(Texto(1), "OTRO");
    }
    const std::string antes = Volcado();
    const auto carpetasAntes = carpetas();
    if (c.alta) {
      Formulario(*ventana).AltaReg->click();
      LlenaEditor(c.nombre.c_str(), c.edicion.c_str());
    } else {
      Formulario(*ventana).ModificarReg->click();
      Formulario(*ventana).Text3[1]->setText(QString::fromStdString(c.nombre));
      Formulario(*ventana).Text3[2]->setText(QString::fromStdString(c.edicion));
    }
    // The boxes keep the text as typed, leading blanks and case included, so those reach the
    // check.
    ASSERT_EQ(Texto(1), c.nombre);
    ASSERT_EQ(Texto(2), c.edicion);
    Formulario(*ventana).Text3[3]->setFocus();
    // The folder in the message is the one from the typed values: " cq" and "e_25" give cq_e_25,
    // which is refused against CQ_E_25 though the case differs.
    soporte::Mensajes().Espera(Respuesta::Aceptar, ".- La carpeta de este concurso, \"" + c.carpeta +
                                                       "\", es la misma que la del concurso " + c.otro +
                                                       ": sus listas y resultados se mezclarían.\n\n.- Cambie el "
                                                       "nombre o la edición del concurso.");
    Formulario(*ventana).Aceptar->click();
    ASSERT_FALSE(soporte::Mensajes().Cajas().empty());
    EXPECT_EQ(soporte::Mensajes().Cajas().back().titulo, "VERIFICAR NOMBRE DEL CONCURSO");
    EXPECT_EQ(soporte::Mensajes().Cajas().back().icono, plataforma::Icono::Error);
    // The refusal puts the focus back on the name box and keeps the operation and Aceptar as they
    // were.
    EXPECT_EQ(ventana->focusWidget(), Formulario(*ventana).Text3[1]);
    EXPECT_EQ(ventana->Operacion(), c.alta ? principal::OperacionEditor::Alta : principal::OperacionEditor::Modificar);
    EXPECT_TRUE(Formulario(*ventana).Aceptar->isEnabled());
    EXPECT_EQ(Volcado(), antes);
    EXPECT_EQ(carpetas(), carpetasAntes);
    Formulario(*ventana).Cancelar->click();
  }

  // A name of its own is taken.
  Formulario(*ventana).AltaReg->click();
  // "CQ E" differs from "CQ_E" only by the blank, and it is accepted as number 10.
  LlenaEditor("CQ E", "25");
  GuardaFormatoCabrillo(10);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Alta del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(Lee("SELECT NumeroOrden, Concurso FROM Concursos ORDER BY NumeroOrden"),
            (Filas{{"1", "CQ_E"}, {"2", "OTRO"}, {"10", "CQ E"}}));
}

// A control character of either kind is refused in the name, since the
// folder would drop it.
TEST_F(CicloConcurso, UnNombreConUnCaracterDeControlSeRechaza) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "CQTEST", "2025");
  Arranca();
  // Each name holds a control character between "CQ" and "TEST"; both get the same refusal.
  for (const char* nombre : {"CQ\x01TEST", "CQ\xC2\x85TEST"}) {
    Formulario(*ventana).AltaReg->click();
    LlenaEditor(nombre, "2025");
    soporte::Mensajes().Espera(Respuesta::Aceptar,
                               ".- El nombre del concurso no puede contener \"/\", \"\\\", \"..\" ni caracteres de "
                               "control, porque da nombre a la carpeta del concurso");
    Formulario(*ventana).Aceptar->click();
    // Nothing is written, and Cancelar leaves the editor free for the next name.
    EXPECT_EQ(Lee("SELECT NumeroOrden FROM Concursos"), (Filas{{"1"}}));
    Formulario(*ventana).Cancelar->click();
  }
}

// Loading the contest turns the list of logs not sent into two reports and removes the input file.
TEST_F(CicloConcurso, AlCargarElConcursoSeRehacenLosInformesDeListasNoEnviadas) {
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025");
  const std::string listas = carpeta.Ruta() + "/PRUEBA_2025/ListasNoEnviadas";
  fs::create_directories(listas);
  {
    std::ofstream f(listas + "/ListasNoEnviadas.txt", std::ios::binary);
    // CRLF lines with a line that has no count, "roto".
    f << "QQ2B en 3 listas\r\nroto\r\nQQ1A en 3 listas\r\nQQ3C en 12 listas\r\n";
  }
  Arranca();
  // The input file is removed once the reports are written.
  EXPECT_FALSE(fs::exists(listas + "/ListasNoEnviadas.txt"));
  std::vector<std::string> porNumero;
  ASSERT_TRUE(plataforma::LeerLineas(listas + "/ListasNoEnviadasPorNumero.txt", porNumero));
  // Sorted by count, highest first, with counts padded to three digits ("12" becomes "012"); equal
  // counts go by call sign, and the line without a count is dropped.
  EXPECT_EQ(porNumero, (std::vector<std::string>{"QQ3C en 012 listas", "QQ1A en 003 listas", "QQ2B en 003 listas"}));
  EXPECT_TRUE(fs::exists(listas + "/ListasNoEnviadasPorIndicativo.txt"));
}

}  // namespace

// A report of logs not sent that cannot be written is told to the operator;
// the input list stays for the next time.
TEST_F(CicloConcurso, UnInformeDeNoEnviadasQueNoSeEscribeSeAvisa) {
  // The reports are rebuilt on a pick as well as at start.
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025");
  Arranca();
  // The input file goes into the loaded contest's folder.
  const std::string entrada = ventana->Contexto().CarpetaConcurso + "/ListasNoEnviadas/ListasNoEnviadas.txt";
  ASSERT_TRUE(plataforma::EscribirLineas(entrada, {"QQ1ABC en 7 listas"}));
  // A folder at the report's path, with one inside it, makes that report impossible to write.
  std::filesystem::create_directories(ventana->Contexto().CarpetaConcurso +
                                      "/ListasNoEnviadas/ListasNoEnviadasPorNumero.txt/dentro");
  // A query of the contest rebuilds the reports.
  Formulario(*ventana).ConsultaReg->click();
  // Only the error box is queued, since the pick itself shows no other box.
  soporte::Mensajes().Espera(plataforma::Respuesta::Aceptar);
  Formulario(*ventana).Aceptar->click();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ERROR");
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].icono, plataforma::Icono::Error);
  EXPECT_NE(soporte::Mensajes().Cajas()[0].texto.find("listas no enviadas"), std::string::npos);
  // After the failure the input file is still there.
  EXPECT_TRUE(std::filesystem::exists(entrada));
}

// A folder of the contest that cannot be created is told to the operator
// when the contest is loaded; the other folders are created.
TEST_F(CicloConcurso, UnaCarpetaDelConcursoQueNoSePuedeCrearSeAvisa) {
  // When one contest folder cannot be created, loading lists it in a single error box and still
  // makes the others.
  carpeta.CreaBases(1);
  AgregaConcursoValido(1, "PRUEBA", "2025");
  const std::string concurso = carpeta.Ruta() + "/PRUEBA_2025";
  std::filesystem::create_directories(concurso);
  // A plain file with the folder's name blocks that folder.
  std::ofstream(concurso + "/ListasCruzadas") << "x";
  // The box is shown during the load, so it is queued before the start.
  soporte::Mensajes().Espera(plataforma::Respuesta::Aceptar);
  Arranca();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  const auto& caja = soporte::Mensajes().Cajas()[0];
  EXPECT_EQ(caja.titulo, "ERROR");
  EXPECT_EQ(caja.icono, plataforma::Icono::Error);
  // rfind with position 0 checks that the text starts with the heading.
  EXPECT_EQ(caja.texto.rfind("No se han podido crear estas carpetas del concurso:\n\n", 0), 0u) << caja.texto;
  EXPECT_NE(caja.texto.find("/PRUEBA_2025/ListasCruzadas"), std::string::npos) << caja.texto;
  // Only the folders that failed are listed.
  EXPECT_EQ(caja.texto.find("ListasValidas"), std::string::npos) << caja.texto;
  EXPECT_TRUE(std::filesystem::is_directory(concurso + "/ListasValidas"));
}

// The name box keeps 64 characters; the blanks left at the end of a name or edition are trimmed
// before the save, so they reach neither the table nor the folder.
TEST_F(CicloConcurso, UnNombreCortadoEnUnBlancoNoLlevaElBlancoALaCarpeta) {
  carpeta.CreaBases(-1);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "No hay Concursos CONFIGURADOS");
  Arranca();
  Formulario(*ventana).AltaReg->click();
  // 63 letters, a blank and more: the box keeps the first 64 characters.
  const std::string largo = std::string(63, 'A') + " CONCURSO";
  LlenaEditor(largo.c_str(), "2025 ");
  ASSERT_EQ(Texto(1), std::string(63, 'A') + " ");
  GuardaFormatoCabrillo(1);
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Alta del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();

  // The saved name has the blank trimmed, and the edition "2025 " is saved as "2025".
  EXPECT_EQ(Lee("SELECT Concurso, Edicion FROM Concursos"), (Filas{{std::string(63, 'A'), "2025"}}));
  EXPECT_EQ(Texto(1), std::string(63, 'A'));
  EXPECT_TRUE(fs::is_directory(carpeta.Ruta() + "/" + std::string(63, 'A') + "_2025/ListasValidas"));
  EXPECT_EQ(Formulario(*ventana).Combo1->currentText().toStdString(), std::string(63, 'A') + " .- Edición: 2025");

  // A save trims the same way.
  Formulario(*ventana).ModificarReg->click();
  // 60 "B" and 4 blanks make exactly 64 characters, so the box keeps them all and the save trims
  // the blanks.
  Formulario(*ventana).Text3[1]->setText(QString::fromStdString(std::string(60, 'B') + "    "));
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Modificación del Concurso efectuada");
  Formulario(*ventana).Aceptar->click();
  EXPECT_EQ(Lee("SELECT Concurso FROM Concursos"), (Filas{{std::string(60, 'B')}}));
  EXPECT_TRUE(fs::is_directory(carpeta.Ruta() + "/" + std::string(60, 'B') + "_2025"));
}
