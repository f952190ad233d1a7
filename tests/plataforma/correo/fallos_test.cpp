// Servers that are gone or never answer: a number and a description, within
// a few seconds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/servidores.h"
#include "plataforma/correo/servidores_guion.h"

namespace fs = std::filesystem;
using namespace plataforma::correo;
using namespace pruebas_correo;
using Reloj = std::chrono::steady_clock;

namespace {

// A server that takes connections and never says a word.
class Mudo {
 public:
  // Escucha opens a listening socket and fills puerto_. Nothing ever accepts on it, so a client's
  // connection is queued and then gets no greeting.
  Mudo() { s_ = Escucha(puerto_); }
  ~Mudo() { close(s_); }
  int Puerto() const { return puerto_; }

 private:
  int s_ = -1;
  int puerto_ = 0;
};

// Short waits, so each failure arrives well inside kLimite.
const OpcionesCorreo kRapido{std::chrono::milliseconds(1000), std::chrono::milliseconds(1500)};
// Far above the timeouts, far below a hang.
constexpr auto kLimite = std::chrono::seconds(8);

class FallosTest : public testing::Test {
 protected:
  // A local Maildir with one unread mail: profiles whose Entrada is "Correo" sign on without any
  // network, so only SMTP is put to the test.
  void SetUp() override {
    trabajo_ = tmp_.Ruta() + "/trabajo";
    LlenaMaildir(trabajo_ + "/Correo", {{"02-log.eml", false, 1773482400}});
    PreparaNetrc(tmp_.Ruta(), "concurso", "clave");
  }
  // Rewrites the profile on every call. The session reads it when it signs on, as the reused
  // session in AWrongLoginIsASignOnFailure shows.
  void Perfil(const std::string& entrada, const std::string& smtp = "") {
    std::ofstream(trabajo_ + "/PerfilCorreo.txt")
        << "Entrada=" << entrada << "\r\nSmtp=" << smtp << "\r\nRemitente=concurso@example.org\r\n";
  }
  CarpetaTemporal tmp_;
  std::string trabajo_;
};

TEST_F(FallosTest, SignOnToAStoppedOrSilentImapServerFailsWithANumber) {
  Mudo mudo;
  // PuertoLibre has no listener, so the connection is refused; Mudo connects but stays silent
  // until the wait runs out. Both must give the sign-on number and name the host.
  for (int puerto : {PuertoLibre(), mudo.Puerto()}) {
    Perfil("imap://concurso@127.0.0.1:" + std::to_string(puerto) + "/INBOX");
    SesionCorreo s(trabajo_, kRapido);
    auto t = Reloj::now();
    EXPECT_FALSE(s.IniciarSesion());
    EXPECT_LT(Reloj::now() - t, kLimite);
    EXPECT_EQ(s.UltimoError().numero, kCorreoFalloInicioSesion);
    EXPECT_NE(s.UltimoError().descripcion.find("127.0.0.1"), std::string::npos) << s.UltimoError().descripcion;
    EXPECT_FALSE(s.SesionIniciada());
  }
}

TEST_F(FallosTest, AnImapServerStoppedDuringTheSessionFailsTheNextStep) {
  ServidorImap imap(tmp_.Ruta(), "concurso", "clave", true);
  LlenaMaildir(imap.Buzon(), {{"02-log.eml", false, 1773482400}});
  ASSERT_TRUE(imap.Arranca()) << imap.Registro();
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(imap.Puerto()));
  SesionCorreo s(trabajo_, kRapido);
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << imap.Registro();
  ASSERT_TRUE(s.LeerNoLeidos());
  ASSERT_EQ(s.NumeroCorreos(), 1);
  // Stopped once the snapshot is taken. Every later step must fail with some number, and closing
  // must also return, all within kLimite.
  imap.Para();
  auto t = Reloj::now();
  EXPECT_FALSE(s.SeleccionarCorreo(0));
  EXPECT_NE(s.UltimoError().numero, kCorreoSinError);
  EXPECT_FALSE(s.BorrarCorreo());
  EXPECT_NE(s.UltimoError().numero, kCorreoSinError);
  EXPECT_FALSE(s.LeerNoLeidos());
  EXPECT_NE(s.UltimoError().numero, kCorreoSinError);
  EXPECT_LT(Reloj::now() - t, kLimite);
  s.CerrarSesion();
  EXPECT_LT(Reloj::now() - t, kLimite);
}

TEST_F(FallosTest, SendingToAStoppedOrSilentSmtpServerFailsWithANumber) {
  Mudo mudo;
  for (int puerto : {PuertoLibre(), mudo.Puerto()}) {
    Perfil("Correo", "smtp://127.0.0.1:" + std::to_string(puerto));
    SesionCorreo s(trabajo_, kRapido);
    ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion;
    auto t = Reloj::now();
    EXPECT_FALSE(s.EnviarMensaje("ea1abc@example.org", "Asunto", "Texto"));
    EXPECT_LT(Reloj::now() - t, kLimite);
    EXPECT_EQ(s.UltimoError().numero, kCorreoFalloGeneral);
    EXPECT_FALSE(s.UltimoError().descripcion.empty());
    // The session itself goes on.
    EXPECT_TRUE(s.LeerNoLeidos());
    EXPECT_EQ(s.NumeroCorreos(), 1);
  }
  // Failed sends leave no Salida folder behind.
  EXPECT_FALSE(fs::exists(trabajo_ + "/Correo/Salida"));
}

// A server that answers until one step and then says nothing more, the
// connection held open: the send gives up within the reply timeout, also
// while it waits for the reply to the mail's text.
TEST_F(FallosTest, AnSmtpServerSilentAtAnyStepEndsTheSendWithinItsDeadline) {
  // Each name is a point in the SMTP exchange; "." is the end of the mail's text.
  for (const char* paso : {"EHLO", "MAIL", "RCPT", "DATA", "."}) {
    SCOPED_TRACE(paso);
    SmtpGuion smtp(std::map<std::string, std::string>{{paso, "CALLA"}});
    Perfil("Correo", "smtp://127.0.0.1:" + std::to_string(smtp.Puerto()));
    // A second of silence is the reply timeout.
    OpcionesCorreo opciones;
    opciones.esperaRespuesta = std::chrono::milliseconds(1000);
    SesionCorreo s(trabajo_, opciones);
    ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion;
    auto t = Reloj::now();
    // A 200000-byte text gives the DATA phase a body to push while the server may go silent.
    EXPECT_FALSE(s.EnviarMensaje("ea1abc@example.org", "Asunto", std::string(200000, 'x')));
    EXPECT_LT(Reloj::now() - t, kLimite);
    EXPECT_EQ(s.UltimoError().numero, kCorreoFalloGeneral);
  }
}

TEST(PlazoEnvio, TheDefaultsGiveUpOnAnAnswerWithinHalfAMinute) {
  // 20000 bytes must be answered within 30 s. 10u << 20 is 10485760 bytes, and that must be given
  // more than 150 s.
  EXPECT_LE(PlazoEnvio(OpcionesCorreo{}, 20000), std::chrono::seconds(30));
  // A larger mail is given time to flow at the floor rate.
  EXPECT_GT(PlazoEnvio(OpcionesCorreo{}, 10u << 20), std::chrono::seconds(150));
}

TEST_F(FallosTest, AWrongLoginIsASignOnFailure) {
  // The server's password differs from the one in the netrc file, so the login is refused.
  ServidorImap imap(tmp_.Ruta(), "concurso", "otra-clave", false);
  ASSERT_TRUE(imap.Arranca()) << imap.Registro();
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(imap.Puerto()) + "/INBOX");
  SesionCorreo s(trabajo_);
  EXPECT_FALSE(s.IniciarSesion());
  EXPECT_EQ(s.UltimoError().numero, kCorreoFalloInicioSesion);
  // A mailbox that does not exist.
  PreparaNetrc(tmp_.Ruta(), "concurso", "otra-clave");
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(imap.Puerto()) + "/NoExiste");
  // The same session object signs on again after each failure: a missing mailbox fails at SELECT,
  // then INBOX succeeds.
  EXPECT_FALSE(s.IniciarSesion());
  EXPECT_EQ(s.UltimoError().numero, kCorreoFalloInicioSesion);
  EXPECT_NE(s.UltimoError().descripcion.find("SELECT"), std::string::npos) << s.UltimoError().descripcion;
  Perfil("imap://concurso@127.0.0.1:" + std::to_string(imap.Puerto()) + "/INBOX");
  EXPECT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion;
}

}  // namespace
