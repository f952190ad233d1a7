// What the mail layer refuses before GMime reads a mail (header sections,
// fields, parts: counted as GMime could take them, never fewer), what a
// refused mail still tells, names cut to fit the file system, and passwords
// kept out of every error text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/mime.h"
#include "plataforma/correo/servidores.h"
#include "plataforma/correo/url.h"
#include "plataforma/rutas.h"

namespace fs = std::filesystem;
using namespace plataforma::correo;
using namespace pruebas_correo;

namespace {

std::string Repite(const std::string& s, std::size_t n) {
  std::string r;
  r.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

const std::string kInicio = "From: qq1abc@example.org\r\nTo: concurso@example.org\r\nSubject: LISTA QQ1ABC\r\n";

std::string Multiparte(const std::string& tipo, const std::string& partes) {
  return kInicio + "MIME-Version: 1.0\r\nContent-Type: " + tipo + "\r\n\r\n" + partes;
}

TEST(ExaminaCorreo, RefusesWhatGMimeWouldHoldTooMuchOfAndNothingElse) {
  const std::size_t campos = kMaximoCamposCabeceras - 3;  // with the three of kInicio
  const std::string log =
      "START-OF-LOG: 3.0\r\n" + Repite("QSO: 14000 CW 2026-03-14 1200 QQ1ABC 599 QQ2XYZ 599\r\n", 30000);
  struct Caso {
    const char* nombre;
    std::string correo;
    std::string motivo;
  };
  const std::vector<Caso> casos = {
      {"a plain mail", kInicio + "\r\nHola.\r\n", ""},
      {"fields at the limit", kInicio + Repite("X: 1\r\n", campos) + "\r\n.\r\n", ""},
      {"one field more", kInicio + Repite("X: 1\r\n", campos + 1) + "\r\n.\r\n",
       "sus cabeceras tienen más de 10000 campos"},
      {"folded lines are one field", kInicio + "X: 1\r\n" + Repite(" sigue\r\n", 20000) + "\r\n.\r\n", ""},
      {"a line of blanks does not end a header",
       Multiparte("multipart/mixed; boundary=b", "--b\r\n \t\r\n" + Repite("X: 1\r\n", campos) + "\r\n.\r\n--b--\r\n"),
       "sus cabeceras tienen más de 10000 campos"},
      {"boundaries with no header between count one way or the other",
       Multiparte("multipart/mixed; boundary=b", Repite("--b\r\n", kMaximoPartes + kMaximoCamposCabeceras)),
       "sus cabeceras tienen más de 10000 campos"},
      {"a header of 1 MB and more", kInicio + "X: " + std::string(kMaximoBytesCabeceras, 'x') + "\r\n\r\n.\r\n",
       "sus cabeceras pasan de 1 MB"},
      {"a header with no end", kInicio + Repite("X: 1\r\n", campos + 1), "sus cabeceras tienen más de 10000 campos"},
      {"a large log in the body",
       Multiparte("multipart/mixed; boundary=\"b\"",
                  "--b\r\nContent-Type: text/plain\r\n\r\n" + log + "-- no es frontera\r\n" + log + "--b--\r\n"),
       ""},
      {"the body of a single part is no header", kInicio + "\r\n" + Repite("--b\r\nX: 1\r\n", 20000), ""},
      {"parts at the limit", Multiparte("multipart/mixed; boundary=b", Repite("--b\r\n\r\nx\r\n", kMaximoPartes)), ""},
      {"one part more", Multiparte("multipart/mixed; boundary=b", Repite("--b\r\n\r\nx\r\n", kMaximoPartes + 1)),
       "tiene más de 10000 partes"},
      {"boundaries followed by blanks",
       Multiparte("multipart/mixed; boundary=\"b c\"", Repite("--b c \t\r\n\r\nx\r\n", kMaximoPartes + 1)),
       "tiene más de 10000 partes"},
      {"a boundary in RFC 2231 pieces",
       Multiparte("multipart/mixed;\r\n boundary*0=\"a\"; boundary*1=\"b\"",
                  Repite("--ab\r\n\r\nx\r\n", kMaximoPartes + 1)),
       "tiene más de 10000 partes"},
      {"the fields of every part count",
       Multiparte("multipart/mixed; boundary=b", Repite("--b\r\nX: 1\r\nY: 2\r\n\r\nx\r\n", campos / 2 + 1)),
       "sus cabeceras tienen más de 10000 campos"},
      {"the header of a message inside counts",
       Multiparte("multipart/mixed; boundary=b", "--b\r\nContent-Type: message/rfc822\r\n\r\n" +
                                                     Repite("X: 1\r\n", campos) + "\r\ncuerpo\r\n--b--\r\n"),
       "sus cabeceras tienen más de 10000 campos"},
  };
  for (const Caso& c : casos) EXPECT_EQ(ExaminaCorreo(c.correo), c.motivo) << c.nombre;
}

TEST(ExaminaCorreo, ARefusedMailGivesTheFieldsAtTheStartOfItsHeaderAndNoAttachment) {
  const std::string adjunto =
      "--b\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=QQ1ABC.LOG\r\n\r\nlog\r\n";
  const MensajeMime bomba(
      Multiparte("multipart/mixed; boundary=b", adjunto + Repite("--b\r\n\r\nx\r\n", kMaximoPartes)));
  EXPECT_EQ(bomba.MotivoRechazo(), "tiene más de 10000 partes");
  EXPECT_EQ(bomba.DireccionRemitente(), "qq1abc@example.org");
  EXPECT_EQ(bomba.DireccionDestinatario(), "concurso@example.org");
  EXPECT_EQ(bomba.Asunto(), "LISTA QQ1ABC");
  EXPECT_TRUE(bomba.Adjuntos().empty());

  // The sender far down a header bomb is not looked for.
  const MensajeMime lejos(Repite("X: 1\r\n", 20000) + kInicio + "\r\n.\r\n");
  EXPECT_FALSE(lejos.MotivoRechazo().empty());
  EXPECT_EQ(lejos.DireccionRemitente(), "");

  // Told by the store: over its size limit.
  const MensajeMime grande(kInicio, "pasa de 64 MB");
  EXPECT_EQ(grande.MotivoRechazo(), "pasa de 64 MB");
  EXPECT_EQ(grande.DireccionRemitente(), "qq1abc@example.org");

  // Nothing GMime can read as a mail.
  for (const char* roto : {"", "Esto no es un correo\r\n\r\ncuerpo\r\n"}) {
    const MensajeMime nada(roto);
    EXPECT_EQ(nada.MotivoRechazo(), "no se puede leer su estructura") << roto;
    EXPECT_EQ(nada.DireccionRemitente(), "");
  }

  const MensajeMime bien(Multiparte("multipart/mixed; boundary=b", adjunto + "--b--\r\n"));
  EXPECT_EQ(bien.MotivoRechazo(), "");
  EXPECT_EQ(bien.Adjuntos(), std::vector<std::string>{"QQ1ABC.LOG"});
}

// A Maildir holds a mail over the size limit: the session reads its start
// only and refuses it; the next mail is read as ever.
TEST(ExaminaCorreo, TheMaildirStoreReadsOnlyTheStartOfAMailOverTheLimit) {
  CarpetaTemporal tmp;
  const std::string maildir = tmp.Ruta() + "/Correo";
  for (const char* s : {"/new", "/cur", "/tmp"}) fs::create_directories(maildir + s);
  {
    std::ofstream f(maildir + "/new/1.M1P1.x", std::ios::binary);
    f << kInicio << "\r\n";
    const std::string bloque(1 << 20, 'A');
    for (std::size_t n = 0; n <= kTamanoMaximoCorreo; n += bloque.size()) f << bloque;
  }
  std::string bytes;
  std::time_t t = 0;
  ErrorCorreo e;
  auto almacen = CreaAlmacenMaildir(maildir);
  ASSERT_TRUE(almacen->Abrir(e));
  std::vector<std::string> ids;
  ASSERT_TRUE(almacen->NoLeidos(ids, e));
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_FALSE(almacen->Leer(ids[0], bytes, t, e));
  EXPECT_EQ(e.numero, kCorreoMensajeDemasiadoGrande);
  EXPECT_EQ(bytes.size(), kMaximoBytesCabeceras);

  SesionCorreo sesion(CreaAlmacenMaildir(maildir), CreaSalidaMaildir(tmp.Ruta() + "/Salida"), "c@example.org");
  ASSERT_TRUE(sesion.IniciarSesion());
  ASSERT_TRUE(sesion.LeerNoLeidos());
  ASSERT_TRUE(sesion.SeleccionarCorreo(0)) << sesion.UltimoError().descripcion;
  EXPECT_EQ(sesion.MotivoRechazo(), "pasa de 64 MB, el tamaño máximo que se admite");
  EXPECT_EQ(sesion.DireccionRemitente(), "qq1abc@example.org");
  EXPECT_FALSE(sesion.IdentidadCorreo().empty());
  ASSERT_TRUE(sesion.ApartarCorreo());
  EXPECT_EQ(Ficheros(maildir + "/.Rechazados/cur").size(), 1u);
  EXPECT_TRUE(Ficheros(maildir + "/new").empty());
  EXPECT_EQ(sesion.NumeroCorreos(), 0);
}

TEST(AcortaNombre, CutsAtACharacterAndKeepsTheExtension) {
  struct Caso {
    std::string nombre;
    std::size_t maximo;
    std::string esperado;
  };
  std::string vuelta;
  for (int i = 0; i < 125; ++i) vuelta += "\u2C6F";  // 3 bytes each
  const std::vector<Caso> casos = {
      {"QQ1ABC.LOG", 240, "QQ1ABC.LOG"},
      {std::string(300, 'Q') + ".LOG", 240, std::string(236, 'Q') + ".LOG"},
      {vuelta + ".LOG", 240, vuelta.substr(0, 78 * 3) + ".LOG"},
      {std::string(300, 'a'), 240, std::string(240, 'a')},
      // An "extension" too long to be one is cut with the rest.
      {"a." + std::string(300, 'b'), 240, "a." + std::string(238, 'b')},
      {std::string(250, 'x') + "@example.org.ERR", 240, std::string(236, 'x') + ".ERR"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(plataforma::AcortaNombre(c.nombre, c.maximo), c.esperado) << c.nombre.size();
    EXPECT_LE(plataforma::AcortaNombre(c.nombre, c.maximo).size(), c.maximo);
  }
  // A name from outside longer than a file name keeps its extension.
  EXPECT_EQ(plataforma::NombreSeguro("dir/" + std::string(296, 'Q') + ".LOG"), std::string(251, 'Q') + ".LOG");
}

TEST(Claves, NoPasswordOfAUrlSurvivesInAText) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"imap://user:secreto@host/INBOX", "imap://user:***@host/INBOX"},
      {"Fallo (imaps://u:se:cr@eto@mail.example.org:993/INBOX): no",
       "Fallo (imaps://u:***@mail.example.org:993/INBOX): no"},
      {"smtp://u:s/e?c#r@host y imap://v:otra@h", "smtp://u:***@host y imap://v:***@h"},
      {"imap://user@host/INBOX", "imap://user@host/INBOX"},
      {"imap://host:993/INBOX", "imap://host:993/INBOX"},
      {"sin url: a:b@c", "sin url: a:b@c"},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(SinClaves(texto), esperado) << texto;

  UrlCorreo url;
  ErrorCorreo error;
  EXPECT_FALSE(LeeUrlCorreo("imaps://concurso:clave-secreta@example.org/INBOX", url, error));
  EXPECT_EQ(error.descripcion.find("clave-secreta"), std::string::npos) << error.descripcion;
  EXPECT_NE(error.descripcion.find("la contraseña no va en el perfil"), std::string::npos);
}

// Every error of a session, from the profile to the way out.
TEST(Claves, ASessionNeverTellsAPassword) {
  CarpetaTemporal tmp;
  const std::vector<std::pair<std::string, std::string>> perfiles = {
      {"imaps://concurso:clave-secreta@127.0.0.1/INBOX", ""},
      {"pop3://concurso:clave-secreta@127.0.0.1/", ""},
      {"Correo", "smtp://concurso:clave-secreta@127.0.0.1:1"},
  };
  fs::create_directories(tmp.Ruta() + "/Correo");
  for (const auto& [entrada, smtp] : perfiles) {
    std::ofstream(tmp.Ruta() + "/PerfilCorreo.txt", std::ios::trunc)
        << "Entrada=" << entrada << "\r\nSmtp=" << smtp << "\r\nRemitente=concurso@example.org\r\n";
    SesionCorreo sesion(tmp.Ruta());
    if (sesion.IniciarSesion()) EXPECT_FALSE(sesion.EnviarMensaje("qq1abc@example.org", "Asunto", "Texto"));
    EXPECT_NE(sesion.UltimoError().descripcion, "") << entrada;
    EXPECT_EQ(sesion.UltimoError().descripcion.find("clave-secreta"), std::string::npos)
        << sesion.UltimoError().descripcion;
  }
}

TEST(Claves, ANetrcOthersMayReadIsToldAtSignOn) {
  CarpetaTemporal tmp;
  const char* antes = std::getenv("HOME");
  const std::string casa = antes ? antes : "";
  setenv("HOME", tmp.Ruta().c_str(), 1);
  const std::string netrc = tmp.Ruta() + "/.netrc";
  EXPECT_EQ(AvisoNetrc(), "");
  std::ofstream(netrc) << "machine 127.0.0.1\nlogin concurso\npassword clave\n";
  for (const auto& [modo, aviso] :
       std::vector<std::pair<mode_t, bool>>{{0600, false}, {0400, false}, {0640, true}, {0604, true}, {0620, false}}) {
    ASSERT_EQ(chmod(netrc.c_str(), modo), 0);
    EXPECT_EQ(!AvisoNetrc().empty(), aviso) << std::oct << modo;
  }
  ASSERT_EQ(chmod(netrc.c_str(), 0644), 0);
  EXPECT_NE(AvisoNetrc().find(netrc), std::string::npos);

  // Told by a session whose profile names a server, not by one that reads
  // and writes Maildirs only.
  fs::create_directories(tmp.Ruta() + "/Correo");
  std::ofstream(tmp.Ruta() + "/PerfilCorreo.txt") << "Entrada=Correo\r\n";
  SesionCorreo local(tmp.Ruta());
  ASSERT_TRUE(local.IniciarSesion());
  EXPECT_EQ(local.AvisoSeguridad(), "");
  std::ofstream(tmp.Ruta() + "/PerfilCorreo.txt", std::ios::trunc)
      << "Entrada=Correo\r\nSmtp=smtp://127.0.0.1:1\r\nRemitente=concurso@example.org\r\n";
  SesionCorreo servidor(tmp.Ruta());
  ASSERT_TRUE(servidor.IniciarSesion());
  EXPECT_EQ(servidor.AvisoSeguridad(), AvisoNetrc());
  if (antes)
    setenv("HOME", casa.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
