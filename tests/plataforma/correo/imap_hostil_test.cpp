// An IMAP server that answers the FETCH of a mail without end, or with more
// than was asked: the read ends by its deadline with a description, the
// session ends, and the next sign-on starts afresh.
#include <gtest/gtest.h>

#include <chrono>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/servidores.h"
#include "plataforma/correo/servidores_guion.h"

using namespace plataforma::correo;
using namespace pruebas_correo;
using Reloj = std::chrono::steady_clock;

namespace {

// Small limits, so that each case ends within seconds: a command may take
// 3 s plus its literals at 256 MB/s (a quarter of a second for a mail of
// 64 MB), a second of silence.
OpcionesCorreo Rapidas() {
  OpcionesCorreo o;
  o.esperaConexion = std::chrono::milliseconds(2000);
  o.esperaRespuesta = std::chrono::milliseconds(1000);
  o.plazoOrden = std::chrono::milliseconds(3000);
  o.ritmoMinimo = 256u << 20;
  return o;
}

// The deadline of a command and a margin for a loaded machine; a hang
// would go on far longer.
constexpr auto kLimite = std::chrono::seconds(8);

const char* const kATiempo = "El buzón no ha respondido a tiempo a la orden UID FETCH; se cierra la conexión";
const char* const kDemasiado = "El buzón envía a la orden UID FETCH más datos de los que caben en un correo";

class ImapHostilTest : public testing::Test {
 protected:
  void SetUp() override { PreparaNetrc(tmp_.Ruta(), "concurso", "clave"); }
  std::string Url(const ImapGuion& s) const {
    return "imap://concurso@127.0.0.1:" + std::to_string(s.Puerto()) + "/INBOX";
  }
  CarpetaTemporal tmp_;
};

TEST_F(ImapHostilTest, AServerThatNeverEndsOrSendsTooMuchIsCutOffAndTheNextSessionStartsAfresh) {
  struct Caso {
    const char* nombre;
    ConductaImap conducta;
    std::size_t cuantos, tamano;
    const char* error;    // a part of the description; null: the mail is read
    const char* rechazo;  // why the mail read is refused
  };
  const char* const kGrande = "pasa de 64 MB, el tamaño máximo que se admite";
  const std::vector<Caso> casos = {
      {"a byte every 300 ms", ConductaImap::Goteo, 0, 0, kATiempo, ""},
      {"a literal of 999999999999 bytes", ConductaImap::LiteralSinFin, 0, 0, kATiempo, ""},
      {"20 FETCH responses of 8 MB", ConductaImap::Avalancha, 20, 8u << 20, kDemasiado, ""},
      {"a literal over the mail limit", ConductaImap::Avalancha, 1, kTamanoMaximoCorreo + 1, nullptr, kGrande},
      {"100 untagged lines of 1000000 bytes", ConductaImap::Lineas, 100, 1000000, nullptr, ""},
      {"200000 short untagged lines", ConductaImap::Lineas, 200000, 4, nullptr, ""},
      {"a line longer than any reply", ConductaImap::Lineas, 1, 2u << 20, "respuesta demasiado larga", ""},
      {"100 FETCH lines of 1000000 bytes of flags", ConductaImap::LineasFetch, 100, 1000000, kDemasiado, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ImapGuion servidor(c.conducta, c.cuantos, c.tamano);
    SesionCorreo sesion(CreaAlmacenImap(Url(servidor), Rapidas()), CreaSalidaMaildir(tmp_.Ruta() + "/Salida"),
                        "concurso@example.org");
    ASSERT_TRUE(sesion.IniciarSesion()) << sesion.UltimoError().descripcion;
    ASSERT_TRUE(sesion.LeerNoLeidos()) << sesion.UltimoError().descripcion;
    ASSERT_EQ(sesion.NumeroCorreos(), 1);
    const auto t = Reloj::now();
    const bool leido = sesion.SeleccionarCorreo(0);
    EXPECT_LT(Reloj::now() - t, kLimite);
    if (c.error) {
      EXPECT_FALSE(leido);
      EXPECT_EQ(sesion.UltimoError().numero, kCorreoFalloGeneral);
      EXPECT_NE(sesion.UltimoError().descripcion.find(c.error), std::string::npos) << sesion.UltimoError().descripcion;
      EXPECT_TRUE(sesion.UltimoError().sinConexion);
      // The session has ended: nothing more is asked of the server.
      EXPECT_FALSE(sesion.SesionIniciada());
      EXPECT_EQ(sesion.NumeroCorreos(), 0);
      EXPECT_FALSE(sesion.LeerNoLeidos());
      EXPECT_EQ(sesion.UltimoError().numero, kCorreoSinSesion);
    } else {
      ASSERT_TRUE(leido) << sesion.UltimoError().descripcion;
      EXPECT_EQ(sesion.MotivoRechazo(), c.rechazo);
      // A body read past leaves no header to show.
      EXPECT_EQ(sesion.Asunto(), *c.rechazo ? "" : "LISTA QQ1ABC");
      EXPECT_TRUE(sesion.SesionIniciada());
    }
    sesion.CerrarSesion();

    // The next session, the server behaving: a new connection, the mail.
    servidor.Conducta(ConductaImap::Bien);
    ASSERT_TRUE(sesion.IniciarSesion()) << sesion.UltimoError().descripcion;
    ASSERT_TRUE(sesion.LeerNoLeidos()) << sesion.UltimoError().descripcion;
    ASSERT_EQ(sesion.NumeroCorreos(), 1);
    ASSERT_TRUE(sesion.SeleccionarCorreo(0)) << sesion.UltimoError().descripcion;
    EXPECT_EQ(sesion.Asunto(), "LISTA QQ1ABC");
    EXPECT_EQ(sesion.FechaRecibido(), 1773482405);
  }
}

// The store itself: a literal over the mail limit is read past and the
// connection goes on; after a command that timed out the same store signs on
// again.
TEST_F(ImapHostilTest, AnOversizedLiteralIsReadPastAndTheStoreSignsOnAgainAfterADeadline) {
  ImapGuion servidor(ConductaImap::Avalancha, 1, kTamanoMaximoCorreo + 1);
  auto almacen = CreaAlmacenImap(Url(servidor), Rapidas());
  ErrorCorreo e;
  ASSERT_TRUE(almacen->Abrir(e)) << e.descripcion;
  std::string bytes;
  std::time_t t = 0;
  EXPECT_FALSE(almacen->Leer("7", bytes, t, e));
  EXPECT_EQ(e.numero, kCorreoMensajeDemasiadoGrande);
  EXPECT_FALSE(e.sinConexion);
  EXPECT_TRUE(bytes.empty());
  EXPECT_GT(servidor.Enviados(), kTamanoMaximoCorreo);
  std::vector<std::string> ids;
  ASSERT_TRUE(almacen->NoLeidos(ids, e)) << e.descripcion;
  EXPECT_EQ(ids, std::vector<std::string>{"7"});
  almacen->Cerrar();

  servidor.Conducta(ConductaImap::Goteo);
  ASSERT_TRUE(almacen->Abrir(e)) << e.descripcion;
  const auto inicio = Reloj::now();
  EXPECT_FALSE(almacen->Leer("7", bytes, t, e));
  EXPECT_LT(Reloj::now() - inicio, kLimite);
  EXPECT_TRUE(e.sinConexion);
  EXPECT_EQ(e.descripcion, kATiempo);
  EXPECT_FALSE(almacen->NoLeidos(ids, e));
  EXPECT_EQ(e.descripcion, "La conexión con el buzón está cerrada");
  servidor.Conducta(ConductaImap::Bien);
  ASSERT_TRUE(almacen->Abrir(e)) << e.descripcion;
  ASSERT_TRUE(almacen->Leer("7", bytes, t, e)) << e.descripcion;
  EXPECT_EQ(bytes, ImapGuion::Correo(7));
  almacen->Cerrar();
}

}  // namespace
