// The mail window over a fixture contest: a contest database, the contest's
// folder tree, an inbox (a Maildir, or a real IMAP server) and a real SMTP
// sink for the answers. Sessions run as the operator starts them, and the
// next ones as the (shortened) timer fires.
#include "mail/ges_automatica.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>

#include "common/edicion_concurso.h"
#include "database/carpetas.h"
#include "database/creacion.h"
#include "mail/ges_automatica_textos.h"
#include "mail/sumidero_smtp.h"
#include "plataforma/correo/servidores.h"
#include "plataforma/correo/servidores_guion.h"
#include "plataforma/impresion.h"
#include "plataforma/mensajes.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"
#include "scoring/ges_puntos.h"
#include "soporte/base64.h"
#include "soporte/mensajes_guion.h"
#include "soporte/texto_pdf.h"

namespace fs = std::filesystem;
using namespace pruebas_correo;

namespace mail {
namespace {

const std::string kLogs = std::string(TROVALIS_DATOS_PRUEBA) + "/mail/logs";
constexpr std::int32_t kNumero = 7;

// ------------------------------------------------------------- viewer captions

struct CasoVisor {
  ListaEdicion lista;
  const char* linea;
  const char* titulo;
  const char* carpeta;
};

TEST(VisorDeFichero, CaptionFollowsTheListAndTheExtension) {
  const CasoVisor casos[] = {
      {ListaEdicion::Recibidos, "qq1abc.log", "Fichero CABRILLO RECIBIDO de QQ1ABC", "FicherosRecibidos"},
      // A text file taken in from the manual folder has no ".LOG".
      {ListaEdicion::Recibidos, "notas.txt", "Fichero INSERTADO MANUALMENTE de NOTAS.TXT", "FicherosRecibidos"},
      {ListaEdicion::Manuales, "qq2xyz.Log", "Fichero INSERTADO MANUALMENTE de QQ2XYZ", "FicherosManuales"},
      {ListaEdicion::Manuales, "suelto", "Fichero INSERTADO MANUALMENTE de SUELTO", "FicherosManuales"},
      // Reports and confirmations are captioned as listed.
      {ListaEdicion::Errores, "qq3jkl.LOG.ERR", "Fichero de ERRORES de qq3jkl.LOG", "FicherosErrores"},
      {ListaEdicion::Errores, "qq3jkl.err", "Fichero de ERRORES de qq3jkl.err", "FicherosErrores"},
      {ListaEdicion::Confirmaciones, "QQ4MNO.OK", "Fichero de CONFIRMACIÓN de QQ4MNO", "FicherosConfirmacion"},
      {ListaEdicion::Confirmaciones, "QQ4MNO.ok", "Fichero de CONFIRMACIÓN de QQ4MNO.ok", "FicherosConfirmacion"},
      {ListaEdicion::Validas, "qq5pqr.log", "Lista VÁLIDA de QQ5PQR", "ListasValidas"},
      {ListaEdicion::Validas, "QQ5PQR", "Lista VÁLIDA de QQ5PQR", "ListasValidas"},
      {ListaEdicion::Admitidas, "qq2dip.LOG", "Lista ADMITIDA de QQ2DIP", "ListasAdmitidas"},
      // The first ".LOG" ends the callsign.
      {ListaEdicion::Validas, "A.LOG.LOG", "Lista VÁLIDA de A", "ListasValidas"},
  };
  for (const CasoVisor& c : casos) {
    SCOPED_TRACE(std::string(c.carpeta) + " " + c.linea);
    VisorFichero visor;
    ASSERT_TRUE(VisorDeFichero(c.lista, c.linea, visor));
    EXPECT_EQ(visor.titulo, c.titulo);
    EXPECT_EQ(visor.carpeta, c.carpeta);
  }
  VisorFichero visor;
  EXPECT_FALSE(VisorDeFichero(ListaEdicion::Oyentes, "QQ7SWL", visor));
  EXPECT_FALSE(VisorDeFichero(ListaEdicion::Cruzadas, "QQ1ABC.LOG", visor));
}

TEST(TextosCorreo, SignOnFailureNamesTheErrorAndItsNumber) {
  EXPECT_EQ(TextoFalloInicioSesion({32003, "No se puede conectar"}),
            ".- ERROR de inicio de sesión: No se puede conectar-Error:32003\r\n"
            ".- Debe reiniciar el PC y NO ejecutar el gestor de correo cuando vaya ejecutar el Programa");
}

// ------------------------------------------------------------- the window

using soporte::Base64;

// A mail to the contest: the log attached under its name, or none.
std::string Correo(const std::string& remitente, const std::string& asunto, const std::string& log) {
  std::string m = "From: " + remitente + "\r\nTo: concurso@example.org\r\nSubject: " + asunto +
                  "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xx\"\r\n\r\n"
                  "--xx\r\nContent-Type: text/plain\r\n\r\nAdjunto mi lista.\r\n";
  if (!log.empty())
    m += "--xx\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" + log +
         "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64(LeeFichero(kLogs + "/" + log));
  return m + "--xx--\r\n";
}

// What the window reads of the main window.
struct EnlacePrueba : EnlaceGesAutomatica {
  explicit EnlacePrueba(ContextoConcurso& c) : contexto(c) {}
  ContextoConcurso& Contexto() override { return contexto; }
  bool GestionAutomatica() const override { return automatica; }
  bool GestionManual() const override { return !automatica; }
  cabrillo::AjustesVentanaPrincipal Ajustes() const override { return {}; }
  void MuestraVentanaPrincipal() override { ++principalMostrada; }
  void AbreGesDiploma(std::function<void()> al_cerrar) override {
    ++diplomaAbierto;
    cierreDiploma = std::move(al_cerrar);
  }

  ContextoConcurso& contexto;
  bool automatica = true;
  int principalMostrada = 0;
  int diplomaAbierto = 0;
  std::function<void()> cierreDiploma;
};

// Waits, answering the window system, until the condition holds (false
// after 20 s).
bool Espera(const std::function<bool()>& condicion) {
  QElapsedTimer reloj;
  reloj.start();
  while (!condicion()) {
    if (reloj.elapsed() > 20000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class GesAutomaticaTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    soporte::Mensajes().Reinicia();
    trabajo_ = tmp_.Ruta() + "/trabajo";
    fs::create_directories(trabajo_);
    database::CreaBaseConcursosVacia(trabajo_ + "/Ledrima");
    contexto_.BaseConcursos = dao::OpenDatabase(trabajo_ + "/Ledrima");
    contexto_.CarpetaTrabajo = trabajo_;
    contexto_.NumeroConcursoActual = kNumero;
    smtp_ = std::make_unique<ServidorSmtp>(tmp_.Ruta());
    ASSERT_TRUE(smtp_->Arranca());
  }
  void TearDown() override {
    ventana.reset();
    contexto_.BaseConcursos.Close();
  }

  void Agrega(std::string_view tabla, const std::vector<std::pair<const char*, dao::Variant>>& valores) {
    dao::Recordset rs = contexto_.BaseConcursos.OpenRecordset(tabla);
    rs.AddNew();
    for (const auto& [nombre, valor] : valores) rs[nombre].SetValue(valor);
    rs.Update();
    rs.Close();
  }

  // The contest in hand: 20 m CW and SSB, RST and serial exchanged, its
  // mailbox and subject pattern, and its folder tree.
  void Concurso(const std::string& nombre = "CONCURSO PRUEBA") {
    contexto_.NombreConcurso = nombre;
    contexto_.EdicionConcurso = "2026";
    Agrega("Concursos", {{"NumeroOrden", kNumero},
                         {"Concurso", nombre},
                         {"Edicion", "2026"},
                         {"DesdeDia", *dao::Fecha::Desde("01-03-2026")},
                         {"DesdeHora", "00:00"},
                         {"HastaDia", *dao::Fecha::Desde("01-03-2026")},
                         {"HastaHora", "23:59"},
                         {"Banda14", true},
                         {"ModoCW", true},
                         {"ModoSSB", true}});
    Agrega("ResumenCabrillo", {{"NumeroOrden", kNumero},
                               {"EMailConcurso", "Concurso@Example.org"},
                               {"AsuntoConcurso", "LISTA $"},
                               {"SingleOp", true},
                               {"CheckLog", true},
                               {"ALL", true},
                               {"M20", true},
                               {"CW", true},
                               {"SSB", true},
                               {"Low", true},
                               {"AsistidoNoAplicable", true},
                               {"TxNoAplicable", true},
                               {"TipoEstacionNoAplicable", true},
                               {"TimeNoAplicable", true},
                               {"OverlayNoAplicable", true},
                               {"RstEnviado", true},
                               {"NumeralEnviado", true},
                               {"RstRecibido", true},
                               {"NumeralRecibido", true}});
    EstadoConcurso estado;
    estado.CarpetaTrabajo = trabajo_;
    estado.NombreConcurso = nombre;
    EXPECT_TRUE(CreaArbolCarpetasConcurso(estado, nombre, "2026").empty());
    carpeta_ = estado.CarpetaConcurso;
  }

  // The mail profile: the inbox (the Maildir "Correo" or an IMAP URL) and
  // the SMTP sink.
  void Perfil(const std::string& entrada) {
    std::ofstream(trabajo_ + "/PerfilCorreo.txt", std::ios::trunc)
        << "Entrada=" << entrada << "\r\nSmtp=smtp://127.0.0.1:" << smtp_->Puerto()
        << "\r\nRemitente=concurso@example.org\r\n";
  }

  // Adds unread mails to the Maildir inbox, after the ones already there.
  void Llegan(const std::vector<std::string>& correos, const std::string& maildir = {}) {
    std::vector<CorreoFixture> fixture;
    for (const std::string& c : correos) {
      const std::string f = tmp_.Ruta() + "/eml/" + std::to_string(++enviados_) + ".eml";
      fs::create_directories(tmp_.Ruta() + "/eml");
      std::ofstream(f, std::ios::binary) << c;
      fixture.push_back({f, false, 1773489600LL + 60 * enviados_});
    }
    LlenaMaildir(maildir.empty() ? trabajo_ + "/Correo" : maildir, fixture);
  }

  void Abre() {
    auto e = std::make_unique<EnlacePrueba>(contexto_);
    e->automatica = automatica_;
    enlace = e.get();
    ventana = std::make_unique<GesAutomatica>(std::move(e));
    ventana->Form_Load();
  }

  template <typename T>
  T* C(const char* nombre) {
    T* c = ventana->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  QPushButton* Boton(const char* nombre) { return C<QPushButton>(nombre); }
  std::string Rotulo(const char* nombre) { return C<QLabel>(nombre)->text().toStdString(); }
  std::vector<std::string> Elementos(const char* lista) {
    std::vector<std::string> v;
    QListWidget* l = C<QListWidget>(lista);
    for (int i = 0; i < l->count(); ++i) v.push_back(l->item(i)->text().toStdString());
    return v;
  }
  void Pulsa(int tecla) {
    QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : ventana.get();
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(destino, &pulsada);
  }
  // Runs `hacer` at every turn of the event loop while the window is busy
  // with a run, from now until the timer returned is stopped or destroyed.
  std::unique_ptr<QTimer> MientrasOcupada(std::function<void()> hacer) {
    auto pulso = std::make_unique<QTimer>();
    pulso->setInterval(0);
    QObject::connect(pulso.get(), &QTimer::timeout, [this, hacer = std::move(hacer)] {
      if (ventana->Ocupada()) hacer();
    });
    pulso->start();
    return pulso;
  }

  // The state of the buttons: Conectar, CruzarListas, FinClientes, Cancelar,
  // NoEnviarNotificaciones enabled, and the timer running.
  std::vector<bool> Estado() {
    return {Boton("Conectar")->isEnabled(),
            Boton("CruzarListas")->isEnabled(),
            Boton("FinClientes")->isEnabled(),
            Boton("Cancelar")->isEnabled(),
            C<QCheckBox>("NoEnviarNotificaciones")->isEnabled(),
            C<QTimer>("Timer1")->isActive()};
  }
  const std::vector<bool> kInactiva = {true, true, true, false, true, false};
  const std::vector<bool> kEsperando = {false, false, false, true, false, true};

  std::size_t Entregados() { return Ficheros(smtp_->Buzon() + "/new").size(); }

  CarpetaTemporal tmp_;
  std::string trabajo_, carpeta_;
  std::unique_ptr<ServidorSmtp> smtp_;
  ContextoConcurso contexto_;
  bool automatica_ = true;
  int enviados_ = 0;
  EnlacePrueba* enlace = nullptr;
  std::unique_ptr<GesAutomatica> ventana;
};

TEST_F(GesAutomaticaTest, LoadsTheFolderColumnsWithTheirCounts) {
  Concurso();
  for (const char* f : {"QQ6STU.LOG", "QQ1ABC.LOG"})
    fs::copy_file(kLogs + "/" + std::string(f), carpeta_ + "/ListasValidas/" + f);
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosManuales/qq6stu.cbr");
  std::ofstream(carpeta_ + "/ListasDeSWL/ListasDeSWL.txt", std::ios::binary) << "QQ7SWL\r\nQQ8SWL\r\n";
  Abre();
  EXPECT_EQ(ventana->windowTitle().toStdString(), "Gestión de Correo para FICHEROS CABRILLO");
  EXPECT_EQ(Rotulo("LConcurso"), "CONCURSO PRUEBA EDICIÓN 2026");
  EXPECT_EQ(Elementos("ListasValidas"), (std::vector<std::string>{"QQ1ABC.LOG", "QQ6STU.LOG"}));
  EXPECT_EQ(Rotulo("LValidas"), "2 Listas");
  // The manual folder's ".cbr" log is listed under ".LOG".
  EXPECT_EQ(Elementos("FicherosManuales"), std::vector<std::string>{"qq6stu.LOG"});
  EXPECT_EQ(Rotulo("LManuales"), "1 Listas");
  EXPECT_EQ(Elementos("ListasDeSWL"), (std::vector<std::string>{"QQ7SWL", "QQ8SWL"}));
  EXPECT_EQ(Rotulo("LDESWL"), "2 Listas");
  EXPECT_EQ(Rotulo("LRecibidos"), "0 Listas");
  EXPECT_EQ(Rotulo("Label5"), "LISTAS VÁLIDAS");
  EXPECT_FALSE(C<QListWidget>("ListasAdmitidas")->isVisible());
  EXPECT_EQ(Boton("Conectar")->text().toStdString(), "LEER Correo");
  EXPECT_EQ(Boton("Cancelar")->text().toStdString(), "CANCELAR Correo");
  EXPECT_EQ(Estado(), kInactiva);
  EXPECT_EQ(C<QTimer>("Timer1")->interval(), 60000);
}

// A ".cbr" manual log whose ".LOG" name is taken keeps its name, and the
// operator is told once, with the information icon.
TEST_F(GesAutomaticaTest, AManualCbrThatCannotBeRenamedIsToldOnce) {
  Concurso();
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosManuales/QQ6STU.LOG");
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosManuales/qq6stu.cbr");
  soporte::Mensajes().Espera(plataforma::Respuesta::Aceptar, TextoCbrNoRenombrados({"qq6stu.cbr"}));
  Abre();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "ADVERTENCIA");
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].icono, plataforma::Icono::Informacion);
  EXPECT_EQ(Elementos("FicherosManuales"), (std::vector<std::string>{"qq6stu.cbr", "QQ6STU.LOG"}));
  EXPECT_EQ(Rotulo("LManuales"), "2 Listas");
}

TEST_F(GesAutomaticaTest, LeerCorreoRunsASessionAtOnceAndTheTimerRunsTheNext) {
  Concurso();
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG"), Correo("ea1sin@example.org", "", "")});
  Abre();
  Boton("Conectar")->click();
  EXPECT_TRUE(contexto_.HayListasNuevas);
  // The mail without a subject is listed by its sender.
  EXPECT_EQ(Elementos("ListaCorreoEntrante"), (std::vector<std::string>{"LISTA QQ6STU", "\u00BB EA1SIN@EXAMPLE.ORG"}));
  EXPECT_EQ(Rotulo("LEntrada"), "2 Correos");
  // The folder columns show what the session filed.
  EXPECT_EQ(Elementos("FicherosRecibidos"), std::vector<std::string>{"QQ6STU.LOG"});
  EXPECT_EQ(Rotulo("LRecibidos"), "1 Listas");
  EXPECT_EQ(Elementos("ListasValidas"), std::vector<std::string>{"QQ6STU.LOG"});
  EXPECT_EQ(Rotulo("LValidas"), "1 Listas");
  EXPECT_EQ(Elementos("FicherosConfirmacion"), std::vector<std::string>{"QQ6STU.OK"});
  EXPECT_EQ(Rotulo("LErrores"), "1 Listas");
  // The viewer holds the last log validated.
  EXPECT_EQ(C<QGroupBox>("Lista")->title().toStdString(), "Fichero CABRILLO RECIBIDO de QQ6STU.LOG");
  EXPECT_EQ(Estado(), kEsperando);

  // The next mail is taken by the next tick.
  Llegan({Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
  ventana->PonIntervaloSesiones(50);
  C<QTimer>("Timer1")->start();
  ASSERT_TRUE(Espera([&] { return Rotulo("LRecibidos") == "2 Listas"; }));
  ASSERT_TRUE(Espera([&] { return C<QTimer>("Timer1")->isActive(); }));
  EXPECT_EQ(Elementos("ListaCorreoEntrante"), std::vector<std::string>{"LISTA QQ1ABC"});
  EXPECT_EQ(Rotulo("LEntrada"), "1 Correos");
  EXPECT_EQ(Elementos("ListasValidas"), (std::vector<std::string>{"QQ1ABC.LOG", "QQ6STU.LOG"}));
  EXPECT_EQ(Estado(), kEsperando);
  // F3 and F2 do nothing while intake is on; Esc stops it.
  Pulsa(Qt::Key_F3);
  EXPECT_TRUE(ventana->isVisible());
  Pulsa(Qt::Key_Escape);
  EXPECT_EQ(Estado(), kInactiva);
  // Nothing runs after the cancel.
  Llegan({Correo("qq5pqr@example.org", "LISTA QQ5PQR", "QQ5PQR.LOG")});
  for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(Rotulo("LEntrada"), "1 Correos");
  smtp_->Para();
  EXPECT_EQ(Entregados(), 3u);
}

// A mail from the mailbox of another contest of the database is taken in
// and filed but never answered, and the session's list says so; the folder
// columns still show every log in order.
TEST_F(GesAutomaticaTest, AMailFromAnotherContestsMailboxIsFiledButNotAnswered) {
  Concurso();
  Agrega("ResumenCabrillo", {{"NumeroOrden", kNumero + 1}, {"EMailConcurso", " Otro@Example.org "}});
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG"),
          Correo("otro@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
  Abre();
  Boton("Conectar")->click();
  EXPECT_EQ(Elementos("ListaCorreoEntrante"),
            (std::vector<std::string>{"LISTA QQ6STU", "LISTA QQ1ABC  (SIN RESPUESTA: BUZÓN DE UN CONCURSO)"}));
  EXPECT_EQ(Elementos("ListasValidas"), (std::vector<std::string>{"QQ1ABC.LOG", "QQ6STU.LOG"}));
  EXPECT_EQ(Rotulo("LValidas"), "2 Listas");
  EXPECT_EQ(Elementos("FicherosConfirmacion"), (std::vector<std::string>{"QQ1ABC.OK", "QQ6STU.OK"}));
  EXPECT_TRUE(Ficheros(trabajo_ + "/Correo/new").empty());
  Pulsa(Qt::Key_Escape);
  smtp_->Para();
  EXPECT_EQ(Entregados(), 1u);
}

TEST_F(GesAutomaticaTest, SignOnFailureShowsItsTextAndStopsIntake) {
  Concurso();
  // Nobody answers on that port.
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(PuertoLibre()) + "/INBOX");
  Abre();
  soporte::Mensajes().Espera();
  Boton("Conectar")->click();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  const std::string texto = soporte::Mensajes().Cajas()[0].texto;
  EXPECT_EQ(texto.rfind(".- ERROR de inicio de sesión: ", 0), 0u) << texto;
  EXPECT_NE(texto.find("-Error:32003\r\n.- Debe reiniciar el PC y NO ejecutar el gestor de correo"), std::string::npos)
      << texto;
  // The window is as before the press, with the box disabled.
  EXPECT_EQ(Estado(), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_EQ(Rotulo("LEntrada"), "");
}

// Nobody is there to click at a tick: a sign-on that fails then (a server
// out for a while) is an incident, and the next tick tries again.
TEST_F(GesAutomaticaTest, SignOnFailureOnATickIsAnIncidentAndTheNextTickTriesAgain) {
  Concurso();
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG")});
  Abre();
  Boton("Conectar")->click();
  ASSERT_EQ(Estado(), kEsperando);
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(PuertoLibre()) + "/INBOX");
  ventana->PonIntervaloSesiones(20);
  C<QTimer>("Timer1")->start();
  ASSERT_TRUE(Espera([&] { return C<QListWidget>("ListaIncidencias")->count() >= 1; }));
  ventana->PonIntervaloSesiones(60000);
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
  const std::string incidencia = Elementos("ListaIncidencias")[0];
  EXPECT_NE(incidencia.find("  .- ERROR de inicio de sesión: "), std::string::npos) << incidencia;
  EXPECT_EQ(incidencia.find('\n'), std::string::npos) << incidencia;
  // Intake goes on: the next session is due.
  EXPECT_EQ(Estado(), kEsperando);

  // The server is back: the next tick takes the mail in.
  Perfil("Correo");
  Llegan({Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
  ventana->PonIntervaloSesiones(20);
  C<QTimer>("Timer1")->start();
  ASSERT_TRUE(Espera([&] { return Rotulo("LRecibidos") == "2 Listas"; }));
  // A stop asked for during a session takes effect when it ends.
  Boton("Cancelar")->click();
  ASSERT_TRUE(Espera([&] { return !ventana->Ocupada(); }));
  EXPECT_EQ(Estado(), kInactiva);
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}

// During the sessions of mail intake no failure waits for a click: a mail
// that can never be taken in and an answer the way out refuses are listed,
// newest first, with their count and journaled; the refused answer waits in
// the queue, its count shown, and goes at the next session.
TEST_F(GesAutomaticaTest, TheFailuresOfASessionAreListedAndJournaledWithoutABox) {
  Concurso();
  pruebas_sumidero::SumideroSmtp sumidero(tmp_.Ruta() + "/sumidero", {"--rechaza", "qq6stu@:1"});
  ASSERT_TRUE(sumidero.Arranca());
  std::ofstream(trabajo_ + "/PerfilCorreo.txt", std::ios::trunc)
      << "Entrada=Correo\r\nSmtp=smtp://127.0.0.1:" << sumidero.Puerto()
      << "\r\nRemitente=concurso@example.org\r\n";
  // A header of more fields than the mail layer takes.
  std::string bomba =
      "From: qq9bom@example.org\r\nTo: concurso@example.org\r\nSubject: LISTA QQ9BOM\r\n";
  for (int i = 0; i < 10001; ++i) bomba += "X-R: r\r\n";
  bomba += "\r\nAdjunto mi lista.\r\n";
  Llegan({bomba, Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG"),
          Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
  Abre();
  EXPECT_EQ(Rotulo("LIncidencias"), "0 Incidencias");
  EXPECT_EQ(Rotulo("LPendientes"), "0 Respuestas pendientes de envío");

  Boton("Conectar")->click();
  ASSERT_EQ(Estado(), kEsperando);
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
  const std::vector<std::string> incidencias = Elementos("ListaIncidencias");
  ASSERT_EQ(incidencias.size(), 2u);
  EXPECT_TRUE(std::regex_match(incidencias[0], std::regex("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d  "
                                                          "Ha ocurrido un error durante el envío:  32002")))
      << incidencias[0];
  EXPECT_NE(incidencias[1].find("  El E-MAIL de qq9bom@example.org no se puede procesar porque "), std::string::npos)
      << incidencias[1];
  EXPECT_EQ(Rotulo("LIncidencias"), "2 Incidencias");
  EXPECT_EQ(Rotulo("LPendientes"), "1 Respuesta pendiente de envío");
  // The journal: oldest first, the same lines, in the program's encoding.
  std::vector<std::string> diario;
  ASSERT_TRUE(plataforma::LeerLineas(trabajo_ + "/Incidencias.txt", diario));
  EXPECT_EQ(diario, (std::vector<std::string>{incidencias[1], incidencias[0]}));
  // The two other answers went.
  EXPECT_EQ(Ficheros(sumidero.Buzon() + "/new").size(), 2u);

  // The next session sends the kept answer, once.
  ventana->PonIntervaloSesiones(20);
  C<QTimer>("Timer1")->start();
  ASSERT_TRUE(Espera([&] { return Rotulo("LPendientes") == "0 Respuestas pendientes de envío"; }));
  Pulsa(Qt::Key_Escape);
  ASSERT_TRUE(Espera([&] { return !ventana->Ocupada(); }));
  EXPECT_EQ(Ficheros(sumidero.Buzon() + "/new").size(), 3u);
  EXPECT_EQ(Elementos("ListaIncidencias").size(), 2u);
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
}

TEST_F(GesAutomaticaTest, ManualModeReadsTheManualFolderAndSendsNothing) {
  Concurso();
  automatica_ = false;
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosManuales/qq6stu.cbr");
  fs::copy_file(kLogs + "/QQ8BAD.LOG", carpeta_ + "/FicherosManuales/QQ8BAD.LOG");
  Abre();
  EXPECT_EQ(Boton("Conectar")->text().toStdString(), "LEER Fich. Manuales");
  EXPECT_EQ(Boton("Cancelar")->text().toStdString(), "CANCELAR");
  EXPECT_EQ(Estado(), (std::vector<bool>{true, true, true, false, false, false}));
  Pulsa(Qt::Key_F2);
  EXPECT_TRUE(contexto_.HayListasNuevas);
  EXPECT_EQ(Elementos("FicherosRecibidos"), (std::vector<std::string>{"QQ6STU.LOG", "QQ8BAD.LOG"}));
  EXPECT_EQ(Elementos("ListasValidas"), std::vector<std::string>{"QQ6STU.LOG"});
  EXPECT_EQ(Rotulo("LErrores"), "1 Listas");
  EXPECT_EQ(Rotulo("LConfirmaciones"), "1 Listas");
  EXPECT_EQ(Estado(), (std::vector<bool>{true, true, true, false, false, false}));
  for (const char* l : {"FicherosRecibidos", "ListasValidas", "FicherosManuales"})
    EXPECT_TRUE(C<QListWidget>(l)->isEnabled()) << l;
  smtp_->Para();
  EXPECT_EQ(Entregados(), 0u);
}

TEST_F(GesAutomaticaTest, WithoutMailConfigurationTheWindowClosesInEitherMode) {
  for (bool automatica : {true, false}) {
    SCOPED_TRACE(automatica ? "automatica" : "manual");
    contexto_.HayListasNuevas = false;
    contexto_.BaseConcursos.Execute("DELETE FROM Concursos");
    contexto_.BaseConcursos.Execute("DELETE FROM ResumenCabrillo");
    Concurso();
    contexto_.BaseConcursos.Execute("DELETE FROM ResumenCabrillo");
    fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosManuales/QQ6STU.LOG",
                  fs::copy_options::overwrite_existing);
    automatica_ = automatica;
    Abre();
    soporte::Mensajes().Reinicia();
    soporte::Mensajes().Espera(plataforma::Respuesta::Aceptar,
                               std::string("No se ha podido abrir la configuración para el fichero cabrillo"));
    Boton("Conectar")->click();
    EXPECT_TRUE(contexto_.HayListasNuevas);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(enlace->principalMostrada, 1);
    EXPECT_TRUE(plataforma::ListaFicheros(carpeta_ + "/FicherosRecibidos").empty());
  }
}

// The warning when no answers are to go out: each answer of the two boxes.
TEST_F(GesAutomaticaTest, NoNotificationsAsksTwiceBeforeASessionWithoutAnswers) {
  struct Caso {
    std::vector<plataforma::Respuesta> respuestas;
    bool sesion;
  };
  const Caso casos[] = {
      {{plataforma::Respuesta::Cancelar}, false},
      {{plataforma::Respuesta::Aceptar, plataforma::Respuesta::No}, false},
      {{plataforma::Respuesta::Aceptar, plataforma::Respuesta::Si}, true},
  };
  Concurso();
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG")});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuestas.size());
    Abre();
    C<QCheckBox>("NoEnviarNotificaciones")->setChecked(true);
    soporte::Mensajes().Reinicia();
    for (plataforma::Respuesta r : c.respuestas) soporte::Mensajes().Espera(r);
    Boton("Conectar")->click();
    const auto& cajas = soporte::Mensajes().Cajas();
    ASSERT_EQ(cajas.size(), c.respuestas.size());
    EXPECT_EQ(cajas[0].texto, TextoAdvertenciaSinNotificaciones());
    EXPECT_EQ(cajas[0].titulo, "ADVERTENCIA");
    EXPECT_EQ(cajas[0].botones, plataforma::Botones::AceptarCancelar);
    if (cajas.size() > 1) {
      EXPECT_EQ(cajas[1].texto, "¿Ha apagado el MODEM-ROUTER o desconectado el cable de internet");
      EXPECT_EQ(cajas[1].titulo, "CONFIRMAR");
      EXPECT_EQ(cajas[1].botones, plataforma::Botones::SiNo);
    }
    EXPECT_EQ(Rotulo("LEntrada") == "1 Correos", c.sesion);
    EXPECT_EQ(C<QCheckBox>("NoEnviarNotificaciones")->isEnabled(), !c.sesion);
    if (c.sesion) Boton("Cancelar")->click();
  }
  // The log was taken in, and nobody was answered.
  smtp_->Para();
  EXPECT_EQ(Entregados(), 0u);
  EXPECT_TRUE(fs::exists(carpeta_ + "/ListasValidas/QQ6STU.LOG"));
  // Unticking the box asks to connect again.
  soporte::Mensajes().Reinicia();
  soporte::Mensajes().Espera(plataforma::Respuesta::Aceptar, TextoReconexion());
  C<QCheckBox>("NoEnviarNotificaciones")->setChecked(false);
  EXPECT_EQ(soporte::Mensajes().Cajas().size(), 1u);
}

TEST_F(GesAutomaticaTest, ClickingAFolderListShowsTheFileAndDeselectsTheOthers) {
  Concurso();
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/ListasValidas/qq6stu.log");
  std::ofstream(carpeta_ + "/FicherosErrores/QQ8BAD.ERR", std::ios::binary) << "\tSU ENV\xCD"
                                                                               "O:\r\nERROR 1\r\n";
  Abre();
  C<QListWidget>("ListasValidas")->setCurrentRow(0);
  EXPECT_EQ(C<QGroupBox>("Lista")->title().toStdString(), "Lista VÁLIDA de QQ6STU");
  QListWidget* visor = C<QListWidget>("FicheroCabrillo");
  ASSERT_GT(visor->count(), 3);
  EXPECT_EQ(visor->item(1)->text().toStdString(), "CALLSIGN: QQ6STU");
  C<QListWidget>("FicherosErrores")->setCurrentRow(0);
  EXPECT_TRUE(C<QListWidget>("ListasValidas")->selectedItems().isEmpty());
  EXPECT_EQ(C<QGroupBox>("Lista")->title().toStdString(), "Fichero de ERRORES de QQ8BAD");
  ASSERT_EQ(visor->count(), 2);
  EXPECT_EQ(visor->item(0)->text().toStdString(), "\tSU ENVÍO:");
  // A file gone since the list was filled shows an empty viewer.
  fs::remove(carpeta_ + "/ListasValidas/qq6stu.log");
  C<QListWidget>("ListasValidas")->setCurrentRow(0);
  EXPECT_EQ(visor->count(), 0);
}

TEST_F(GesAutomaticaTest, PrintsWhatTheViewerShowsUnderItsCaption) {
  Concurso();
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosRecibidos/QQ6STU.LOG");
  Abre();
  C<QListWidget>("FicherosRecibidos")->setCurrentRow(0);
  const std::string pdf = trabajo_ + "/visor.pdf";
  plataforma::EligeSalidaPdf(contexto_.Impresora, pdf);
  Boton("Imprimir")->click();
  EXPECT_TRUE(soporte::Mensajes().Cajas().empty());
  const std::string texto = soporte::UnBlanco(soporte::TextoDePdf(pdf));
  EXPECT_NE(texto.find("FICHERO CABRILLO RECIBIDO DE QQ6STU"), std::string::npos) << texto;
  EXPECT_NE(texto.find("CALLSIGN: QQ6STU"), std::string::npos) << texto;
  EXPECT_NE(texto.find("END-OF-LOG:"), std::string::npos) << texto;
}

TEST_F(GesAutomaticaTest, MaximiseAndRestoreRescaleOnceEach) {
  Concurso();
  Abre();
  auto letra = [&] { return Boton("Conectar")->font().pointSizeF(); };
  auto espera = [] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  const double normal = letra();
  ventana->setWindowState(Qt::WindowMaximized);
  espera();
  const double maximizada = letra();
  // Minimised and maximised again: no second rescale.
  ventana->setWindowState(Qt::WindowMinimized);
  espera();
  ventana->setWindowState(Qt::WindowMaximized);
  espera();
  EXPECT_DOUBLE_EQ(letra(), maximizada);
  ventana->setWindowState(Qt::WindowNoState);
  espera();
  EXPECT_DOUBLE_EQ(letra(), normal);
  EXPECT_GT(maximizada, normal);
}

TEST_F(GesAutomaticaTest, CrossCheckButtonOpensTheCrossCheckWindowAndComesBack) {
  Concurso();
  Abre();
  Pulsa(Qt::Key_F3);
  EXPECT_FALSE(ventana->isVisible());
  scoring::GesPuntos* cruce = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* g = qobject_cast<scoring::GesPuntos*>(w); g && g->isVisible()) cruce = g;
  ASSERT_NE(cruce, nullptr);
  cruce->findChild<QPushButton*>("FinClientes")->click();
  EXPECT_TRUE(Espera([&] { return ventana->isVisible(); }));
}

TEST_F(GesAutomaticaTest, AwardContestShowsAdmittedLogsAndOpensTheAwardWindow) {
  Concurso("ZEDAZIV OZIRUDUZ UV ERAZUDOZO");
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/ListasAdmitidas/QQ6STU.LOG");
  Abre();
  EXPECT_EQ(Rotulo("Label5"), "LISTAS ADMITIDAS");
  EXPECT_TRUE(C<QListWidget>("ListasAdmitidas")->isVisible());
  EXPECT_FALSE(C<QListWidget>("ListasValidas")->isVisible());
  EXPECT_EQ(Rotulo("LAdmitidas"), "1 Listas");
  EXPECT_EQ(Boton("CruzarListas")->text().toStdString(), "Gestionar DIPLOMA");
  C<QListWidget>("ListasAdmitidas")->setCurrentRow(0);
  EXPECT_EQ(C<QGroupBox>("Lista")->title().toStdString(), "Lista ADMITIDA de QQ6STU");
  Boton("CruzarListas")->click();
  EXPECT_EQ(enlace->diplomaAbierto, 1);
  EXPECT_FALSE(ventana->isVisible());
  enlace->cierreDiploma();
  EXPECT_TRUE(ventana->isVisible());
}

TEST_F(GesAutomaticaTest, ClosingShowsTheMainWindowOnce) {
  Concurso();
  Abre();
  Boton("FinClientes")->click();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_EQ(enlace->principalMostrada, 1);
}

// A session over an IMAP server: the window keeps answering while the
// server does, the window cannot be closed meanwhile, and the folder lists
// stay still.
TEST_F(GesAutomaticaTest, AnImapSessionKeepsTheWindowAnswering) {
  Concurso();
  ServidorImap imap(tmp_.Ruta(), "concurso", "clave-secreta", true);
  std::vector<std::string> correos;
  for (const char* log : {"QQ6STU.LOG", "QQ1ABC.LOG", "QQ5PQR.LOG", "QQ8BAD.LOG"})
    correos.push_back(Correo("x@example.org", "LISTA " + std::string(log).substr(0, 6), log));
  Llegan(correos, imap.Buzon());
  ASSERT_TRUE(imap.Arranca()) << imap.Registro();
  PreparaNetrc(tmp_.Ruta(), "concurso", "clave-secreta");
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(imap.Puerto()) + "/INBOX");
  Abre();

  int durante = 0;
  bool listasQuietas = true, cerrada = false;
  std::set<std::string> pasos;  // what the step label showed meanwhile
  const auto pulso = MientrasOcupada([&] {
    ++durante;
    listasQuietas = listasQuietas && !C<QListWidget>("FicherosRecibidos")->isEnabled();
    pasos.insert(Rotulo("LProceso"));
    if (!cerrada) {
      cerrada = true;
      ventana->close();
    }
  });
  Boton("Conectar")->click();
  pulso->stop();
  EXPECT_GT(durante, 0);
  EXPECT_TRUE(listasQuietas);
  EXPECT_TRUE(std::any_of(pasos.begin(), pasos.end(), [](const std::string& p) {
    return p.starts_with("Generando LISTA VALIDA (");
  })) << pasos.size();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(enlace->principalMostrada, 0);
  EXPECT_EQ(Rotulo("LEntrada"), "4 Correos");
  EXPECT_EQ(Rotulo("LValidas"), "3 Listas");
  EXPECT_TRUE(C<QListWidget>("FicherosRecibidos")->isEnabled());
  EXPECT_EQ(Estado(), kEsperando);
}

// `Cancelar` pressed while a session runs: the session ends its work, and
// then intake stops instead of waiting for the next tick.
TEST_F(GesAutomaticaTest, CancelDuringASessionStopsIntakeWhenItEnds) {
  Concurso();
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG")});
  Abre();
  Boton("Conectar")->click();
  ASSERT_EQ(Estado(), kEsperando);
  Llegan({Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
  bool pulsado = false;
  const auto pulso = MientrasOcupada([&] {
    if (!pulsado) {
      pulsado = true;
      Pulsa(Qt::Key_Escape);
    }
  });
  ventana->PonIntervaloSesiones(10);
  C<QTimer>("Timer1")->start();
  ASSERT_TRUE(Espera([&] { return pulsado && !ventana->Ocupada(); }));
  pulso->stop();
  EXPECT_EQ(Rotulo("LEntrada"), "1 Correos");
  EXPECT_EQ(Rotulo("LValidas"), "2 Listas");
  EXPECT_EQ(Estado(), kInactiva);
  EXPECT_EQ(Rotulo("LProceso"), "FIN PROCESO. Lectura del correo DETENIDA");
}

// A netrc other users may read is told once, not at every session; a
// password written into the profile never shows in the sign-on box.
TEST_F(GesAutomaticaTest, AReadableNetrcIsToldOnceAndNoPasswordIsShown) {
  Concurso();
  PreparaNetrc(tmp_.Ruta(), "concurso", "clave-secreta");
  ASSERT_EQ(chmod((tmp_.Ruta() + "/.netrc").c_str(), 0644), 0);
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG")});
  Abre();
  soporte::Mensajes().Espera();
  Boton("Conectar")->click();
  Llegan({Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
  ventana->PonIntervaloSesiones(20);
  C<QTimer>("Timer1")->start();
  ASSERT_TRUE(Espera([&] { return Rotulo("LRecibidos") == "2 Listas"; }));
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  const std::string aviso = soporte::Mensajes().Cajas()[0].texto;
  EXPECT_NE(aviso.find(tmp_.Ruta() + "/.netrc"), std::string::npos) << aviso;
  EXPECT_NE(aviso.find("lo pueden leer otros usuarios"), std::string::npos) << aviso;
  Pulsa(Qt::Key_Escape);

  Perfil("imaps://concurso:clave-secreta@127.0.0.1:" + std::to_string(PuertoLibre()) + "/INBOX");
  soporte::Mensajes().Espera();
  Boton("Conectar")->click();
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 2u);
  const std::string fallo = soporte::Mensajes().Cajas()[1].texto;
  EXPECT_EQ(fallo.find("clave-secreta"), std::string::npos) << fallo;
  EXPECT_NE(fallo.find("imaps://concurso:***@127.0.0.1:"), std::string::npos) << fallo;
}

// The step label during a session names the log in hand and how many
// unread mails the session found; the bar ends at 100 with "FIN PROCESO",
// and between two sessions the label says when the next one is due.
TEST_F(GesAutomaticaTest, ASessionCountsItsLogsEndsAt100AndSaysWhenTheNextIsDue) {
  Concurso();
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG"),
          Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG"),
          Correo("qq5pqr@example.org", "LISTA QQ5PQR", "QQ5PQR.LOG")});
  Abre();
  std::set<std::string> pasos;
  const auto pulso = MientrasOcupada([&] {
    pasos.insert(Rotulo("LProceso"));
  });
  Boton("Conectar")->click();
  pulso->stop();
  for (const char* log : {"QQ6STU.LOG", "QQ1ABC.LOG", "QQ5PQR.LOG"}) {
    int veces = 0;
    for (const std::string& p : pasos)
      if (std::regex_match(p, std::regex("Procesando " + std::string(log) + " \\([123] de 3\\)"))) ++veces;
    EXPECT_EQ(veces, 1) << log;
  }
  // Every step of a log says which log it is about.
  for (const std::string& p : pasos)
    if (p != "Procesando" && p != "FIN PROCESO")
      EXPECT_TRUE(std::regex_match(p, std::regex(".* \\([123] de 3\\)"))) << p;
  EXPECT_TRUE(pasos.count("Generando LISTA VALIDA (2 de 3)"));
  EXPECT_EQ(C<QProgressBar>("Proceso")->value(), 100);
  ASSERT_EQ(Estado(), kEsperando);
  const std::string fin = Rotulo("LProceso");
  std::smatch hora;
  ASSERT_TRUE(std::regex_match(fin, hora,
                               std::regex("FIN PROCESO\\. Próxima consulta del correo a las "
                                          "([0-9]{2}:[0-9]{2}:[0-9]{2})")))
      << fin;
  const int segundos = QTime::currentTime().secsTo(QTime::fromString(QString::fromStdString(hora[1]), "HH:mm:ss"));
  const int hasta = (segundos + 86400) % 86400;  // across midnight too
  EXPECT_GE(hasta, 55);
  EXPECT_LE(hasta, 60);
}

// Esc pressed during the first session (`Cancelar` not yet enabled by an
// earlier one) is not lost: the label says at once that intake stops when
// the session ends, and says so with every step of the session, whose count
// goes on; the session ends its work and intake stops. The next start runs
// as ever.
TEST_F(GesAutomaticaTest, EscDuringTheFirstSessionStopsIntakeWhenItEnds) {
  Concurso();
  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG"),
          Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG"),
          Correo("qq5pqr@example.org", "LISTA QQ5PQR", "QQ5PQR.LOG")});
  Abre();
  ASSERT_FALSE(Boton("Cancelar")->isEnabled());
  const std::string nota(kNotaDetencion);
  bool pulsado = false;
  std::string antes, despues;  // the label just before and just after the key
  std::vector<std::string> pasos;  // every label shown after it, in order
  const auto pulso = MientrasOcupada([&] {
    if (!pulsado) {
      pulsado = true;
      antes = Rotulo("LProceso");
      Pulsa(Qt::Key_Escape);
      despues = Rotulo("LProceso");
      return;
    }
    if (pasos.empty() || pasos.back() != Rotulo("LProceso")) pasos.push_back(Rotulo("LProceso"));
  });
  Boton("Conectar")->click();
  pulso->stop();
  ASSERT_TRUE(pulsado);
  EXPECT_EQ(despues, antes + nota);
  ASSERT_FALSE(pasos.empty());
  for (const std::string& p : pasos) EXPECT_TRUE(p.ends_with(nota)) << p;
  for (const char* log : {"QQ6STU.LOG", "QQ1ABC.LOG", "QQ5PQR.LOG"})
    EXPECT_EQ(std::count_if(pasos.begin(), pasos.end(),
                            [&](const std::string& p) {
                              return std::regex_match(p, std::regex("Procesando " + std::string(log) +
                                                                    " \\([123] de 3\\)" + nota));
                            }),
              1)
        << log;
  // The three logs were taken in; then nothing more is due.
  EXPECT_EQ(Rotulo("LEntrada"), "3 Correos");
  EXPECT_EQ(Rotulo("LValidas"), "3 Listas");
  EXPECT_EQ(Estado(), kInactiva);
  EXPECT_EQ(Rotulo("LProceso"), "FIN PROCESO. Lectura del correo DETENIDA");
  EXPECT_EQ(C<QProgressBar>("Proceso")->value(), 100);

  // Started again: no stop pending.
  Llegan({Correo("qq8bad@example.org", "LISTA QQ8BAD", "QQ8BAD.LOG")});
  pasos.clear();
  const auto otro = MientrasOcupada([&] { pasos.push_back(Rotulo("LProceso")); });
  Pulsa(Qt::Key_F2);
  otro->stop();
  EXPECT_EQ(Rotulo("LEntrada"), "1 Correos");
  for (const std::string& p : pasos) EXPECT_EQ(p.find("DETENIDA"), std::string::npos) << p;
  EXPECT_TRUE(Rotulo("LProceso").starts_with("FIN PROCESO. Próxima consulta del correo a las ")) << Rotulo("LProceso");
  EXPECT_EQ(Estado(), kEsperando);
}

// Stopped between two sessions, by its key or by its button: the label no
// longer announces the next session but says that intake is stopped, and no
// session runs until the operator starts one.
TEST_F(GesAutomaticaTest, StoppedBetweenSessionsTheLabelSaysSoAndNoSessionRuns) {
  Concurso();
  Perfil("Correo");
  Abre();
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG")});
  for (const bool tecla : {true, false}) {
    SCOPED_TRACE(tecla ? "Esc" : "CANCELAR Correo");
    Pulsa(Qt::Key_F2);
    EXPECT_TRUE(Ficheros(trabajo_ + "/Correo/new").empty());
    ASSERT_EQ(Estado(), kEsperando);
    ASSERT_TRUE(Rotulo("LProceso").starts_with("FIN PROCESO. Próxima consulta del correo a las "));
    ventana->PonIntervaloSesiones(20);
    C<QTimer>("Timer1")->start();
    if (tecla)
      Pulsa(Qt::Key_Escape);
    else
      Boton("Cancelar")->click();
    EXPECT_EQ(Rotulo("LProceso"), "Lectura del correo DETENIDA");
    EXPECT_EQ(Estado(), kInactiva);
    Llegan({Correo("qq1abc@example.org", "LISTA QQ1ABC", "QQ1ABC.LOG")});
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Ficheros(trabajo_ + "/Correo/new").size(), 1u);
    EXPECT_EQ(Rotulo("LProceso"), "Lectura del correo DETENIDA");
  }
}

// A server that takes connections and never says a word: a session signing
// on to it waits until it is closed, which resets them.
class ServidorMudo {
 public:
  ServidorMudo() { fd_ = pruebas_correo::Escucha(puerto_); }
  ~ServidorMudo() { Cierra(); }
  ServidorMudo(const ServidorMudo&) = delete;
  ServidorMudo& operator=(const ServidorMudo&) = delete;
  int Puerto() const { return puerto_; }
  void Cierra() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int puerto_ = 0;
};

// Esc while the session waits for the server to sign on, and the sign-on
// then fails: intake stops as asked, and the stop is spent; the next start
// runs a session and goes on waiting for the next one.
TEST_F(GesAutomaticaTest, AStopAskedForDuringAFailedSignOnIsSpentThere) {
  Concurso();
  ServidorMudo mudo;
  ASSERT_GT(mudo.Puerto(), 0);
  PreparaNetrc(tmp_.Ruta(), "concurso", "clave-secreta");
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(mudo.Puerto()) + "/INBOX");
  Abre();
  soporte::Mensajes().Espera();
  std::string durante;
  const auto pulso = MientrasOcupada([&] {
    if (!durante.empty()) return;
    Pulsa(Qt::Key_Escape);
    durante = Rotulo("LProceso");
    mudo.Cierra();
  });
  Boton("Conectar")->click();
  pulso->stop();
  EXPECT_EQ(durante, "Procesando" + std::string(kNotaDetencion));
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 1u);
  EXPECT_NE(soporte::Mensajes().Cajas()[0].texto.find("ERROR de inicio de sesión"), std::string::npos);
  EXPECT_EQ(Estado(), kInactiva);
  EXPECT_EQ(Rotulo("LProceso"), "Lectura del correo DETENIDA");

  Perfil("Correo");
  Llegan({Correo("qq6stu@example.org", "LISTA QQ6STU", "QQ6STU.LOG")});
  Boton("Conectar")->click();
  EXPECT_EQ(Rotulo("LEntrada"), "1 Correos");
  EXPECT_EQ(Estado(), kEsperando);
  EXPECT_TRUE(Rotulo("LProceso").starts_with("FIN PROCESO. Próxima consulta del correo a las ")) << Rotulo("LProceso");
}

// What the window paints mid-session: whenever the step label names a log,
// the viewer's caption names the same log. At each log the label names, a
// pause past the repaint interval and a turn of the event loop make the
// window repaint right there.
TEST_F(GesAutomaticaTest, TheLabelAndTheViewerNameTheSameLogWheneverPainted) {
  Concurso();
  Perfil("Correo");
  std::vector<std::string> correos;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string log : {"QQ6STU.LOG", "QQ1ABC.LOG", "QQ5PQR.LOG"})
      correos.push_back(Correo("x" + std::to_string(vuelta) + "@example.org", "LISTA " + log.substr(0, 6), log));
  Llegan(correos);
  Abre();
  struct Pintados : QObject {
    QLabel* etiqueta = nullptr;
    QGroupBox* marco = nullptr;
    std::vector<std::pair<std::string, std::string>> vistos;  // label, caption
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        vistos.emplace_back(etiqueta->text().toStdString(), marco->title().toStdString());
      return false;
    }
  } pintados;
  pintados.etiqueta = C<QLabel>("LProceso");
  pintados.marco = C<QGroupBox>("Lista");
  pintados.etiqueta->installEventFilter(&pintados);
  std::string visto;
  const auto pulso = MientrasOcupada([&] {
    const std::string r = Rotulo("LProceso");
    if (r == visto || !r.starts_with("Procesando ")) return;
    visto = r;
    QThread::msleep(100);
    QApplication::processEvents();
  });
  Boton("Conectar")->click();
  pulso->stop();
  pintados.etiqueta->removeEventFilter(&pintados);
  EXPECT_EQ(Rotulo("LEntrada"), "6 Correos");
  int nombrados = 0;
  for (const auto& [etiqueta, titulo] : pintados.vistos) {
    std::smatch log;
    if (!std::regex_match(etiqueta, log, std::regex("Procesando (\\S+) \\([1-6] de 6\\)"))) continue;
    ++nombrados;
    EXPECT_EQ(titulo, "Fichero CABRILLO RECIBIDO de " + log[1].str()) << etiqueta;
  }
  EXPECT_GE(nombrados, 6);
}

// A pass over the manual folder counts its logs and ends at 100.
TEST_F(GesAutomaticaTest, AManualPassCountsItsLogsAndEndsAt100) {
  Concurso();
  automatica_ = false;
  fs::copy_file(kLogs + "/QQ6STU.LOG", carpeta_ + "/FicherosManuales/QQ6STU.LOG");
  fs::copy_file(kLogs + "/QQ1ABC.LOG", carpeta_ + "/FicherosManuales/QQ1ABC.LOG");
  Abre();
  std::set<std::string> pasos;
  const auto pulso = MientrasOcupada([&] {
    pasos.insert(Rotulo("LProceso"));
  });
  Pulsa(Qt::Key_F2);
  pulso->stop();
  EXPECT_TRUE(pasos.count("Procesando QQ1ABC.LOG (1 de 2)")) << pasos.size();
  EXPECT_TRUE(pasos.count("Procesando QQ6STU.LOG (2 de 2)")) << pasos.size();
  EXPECT_EQ(Rotulo("LProceso"), "FIN PROCESO");
  EXPECT_EQ(C<QProgressBar>("Proceso")->value(), 100);
}

// The viewer is filled only when it is about to be seen: at the end of a
// pass it shows the last log taken in, under its caption, and a box shown
// during the pass comes up over the log it is about.
struct VisorAlAvisar : plataforma::Mensajero {
  explicit VisorAlAvisar(const QListWidget& l) : lista(l), anterior(plataforma::InstalaMensajero(this)) {}
  ~VisorAlAvisar() override { plataforma::InstalaMensajero(anterior); }
  plataforma::Respuesta Muestra(const std::string& texto, const std::string& titulo, plataforma::Icono icono,
                                plataforma::Botones botones) override {
    std::vector<std::string> v;
    for (int i = 0; i < lista.count(); ++i) v.push_back(lista.item(i)->text().toStdString());
    textos.push_back(v);
    return anterior->Muestra(texto, titulo, icono, botones);
  }
  const QListWidget& lista;
  plataforma::Mensajero* anterior;
  std::vector<std::vector<std::string>> textos;
};

TEST_F(GesAutomaticaTest, TheViewerEndsOnTheLastLogAndABoxComesUpOverItsLog) {
  Concurso();
  automatica_ = false;
  for (const char* log : {"QQ1ABC.LOG", "QQ6STU.LOG"})
    fs::copy_file(kLogs + "/" + log, carpeta_ + "/FicherosManuales/" + log);
  Abre();
  Pulsa(Qt::Key_F2);
  EXPECT_EQ(Rotulo("LProceso"), "FIN PROCESO");
  EXPECT_EQ(C<QGroupBox>("Lista")->title().toStdString(), "Fichero CABRILLO RECIBIDO de QQ6STU.LOG");
  // The log's lines as validated: up to its end mark.
  auto Validadas = [](const char* log) {
    std::vector<std::string> lineas;
    plataforma::LeerLineas(kLogs + "/" + log, lineas);
    const auto fin = std::find(lineas.begin(), lineas.end(), "END-OF-LOG:");
    if (fin != lineas.end()) lineas.erase(fin + 1, lineas.end());
    return lineas;
  };
  EXPECT_EQ(Elementos("FicheroCabrillo"), Validadas("QQ6STU.LOG"));

  // The valid lists cannot be written: each log of the pass says so.
  for (const char* log : {"QQ1ABC.LOG", "QQ6STU.LOG"})
    fs::copy_file(kLogs + "/" + log, carpeta_ + "/FicherosManuales/" + log, fs::copy_options::overwrite_existing);
  fs::remove_all(carpeta_ + "/ListasValidas");
  std::ofstream(carpeta_ + "/ListasValidas") << "no es una carpeta";
  ventana.reset();
  Abre();
  soporte::Mensajes().Espera();
  soporte::Mensajes().Espera();
  VisorAlAvisar visor(*C<QListWidget>("FicheroCabrillo"));
  Pulsa(Qt::Key_F2);
  EXPECT_EQ(visor.textos, (std::vector<std::vector<std::string>>{Validadas("QQ1ABC.LOG"), Validadas("QQ6STU.LOG")}));
}

// The window says where the answers go when the profile names no SMTP
// server, and that they carry no sender while the profile names none.
TEST_F(GesAutomaticaTest, SaysWhenTheAnswersStayInTheOutboxAndWithoutSender) {
  Concurso();
  const struct {
    const char* perfil;
    const char* nota;
  } casos[] = {
      {"Entrada=Correo\r\nSmtp=\r\nRemitente=\r\n",
       "PerfilCorreo.txt no tiene servidor de salida (Smtp=): las respuestas se guardan en Correo/Salida/ y no se "
       "envían, y sin remitente (From:) mientras Remitente= esté vacío."},
      {"Entrada=Correo\r\nRemitente=concurso@example.org\r\n",
       "PerfilCorreo.txt no tiene servidor de salida (Smtp=): las respuestas se guardan en Correo/Salida/ y no se "
       "envían."},
      {"Entrada=Correo\r\nSmtp=smtp://127.0.0.1:2525\r\nRemitente=concurso@example.org\r\n", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.perfil);
    std::ofstream(trabajo_ + "/PerfilCorreo.txt", std::ios::trunc | std::ios::binary) << c.perfil;
    Abre();
    EXPECT_EQ(Rotulo("LPerfilCorreo"), c.nota);
    EXPECT_EQ(C<QLabel>("LPerfilCorreo")->isVisibleTo(ventana.get()), *c.nota != 0);
  }
}

}  // namespace
}  // namespace mail
