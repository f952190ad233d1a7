// The unread mails of a fixture, read once from a Maildir and once from a real
// IMAP server: fields, attachments, nothing marked read, delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/servidores.h"
#include "soporte/base64.h"

namespace fs = std::filesystem;
using namespace plataforma::correo;
using namespace pruebas_correo;

namespace {

// Arrival time of the first mail in SetUp. Each later mail arrives 60 s after the one before it,
// the read mail included.
constexpr long long kPrimeraLlegada = 1773482400;  // 2026-03-14 10:00 UTC

// One unread mail as the session should show it: the fixture file it comes from, the subject, the
// sender's display name and address, the recipient, and the attachment names in the order the
// session numbers them.
struct Esperado {
  const char* fichero;
  const char* asunto;
  const char* nombre;
  const char* remitente;
  const char* destinatario;
  std::vector<std::string> adjuntos;
};

// The unread mails in inbox order; "10-leido.eml" arrives read and is left out.
const std::vector<Esperado>& Fixture() {
  // Position i here is position i in the session's snapshot, because SetUp loads the mails in this
  // same order. The last entry is the generated 10 MB mail, not a fixture file. The path-like
  // attachment name of "06-camino.eml" is kept raw here, since that is how the session reports it.
  static const std::vector<Esperado> v = {
      {"01-plano.eml", "Lista del concurso de España", "José Pérez", "ea1abc@example.org", "concurso@example.org", {}},
      {"02-log.eml", "EA1ABC", "José Pérez", "ea1abc@example.org", "concurso@example.org", {"EA1ABC.LOG"}},
      {"03-rfc2231.eml",
       "EA3 lista",
       "ea3ww@example.org",
       "ea3ww@example.org",
       "concurso@example.org",
       {"EA3ÑU concurso.cbr"}},
      {"04-palabra.eml", "EA4 lista", "José Pérez", "ea1abc@example.org", "concurso@example.org", {"Señal EA4.LOG"}},
      {"05-dos.eml", "EA5XX", "José Pérez", "ea1abc@example.org", "concurso@example.org", {"foto.jpg", "EA5XX.log"}},
      {"06-camino.eml", "EA6 camino", "José Pérez", "ea1abc@example.org", "concurso@example.org", {"../../etc/x.LOG"}},
      {"07-html.eml", "Solo HTML", "María", "ea7@example.org", "concurso@example.org", {}},
      {"08-roto.eml", "Roto", "José Pérez", "ea1abc@example.org", "concurso@example.org", {"EA8ROTO.LOG"}},
      {"09-otro.eml", "Para otro", "José Pérez", "ea1abc@example.org", "otro@example.org", {}},
      {"grande.eml", "Lista grande", "EA9ZZ", "ea9zz@example.org", "concurso@example.org", {"GRANDE.LOG"}},
  };
  return v;
}

using soporte::Base64;

// A mail with a 10 MB attachment of random bytes; returns the bytes.
std::string CreaCorreoGrande(const std::string& ruta) {
  // A fixed seed gives the same bytes on every run. Masking each draw with 0xff lets any byte
  // value from 0 to 255 appear, so the attachment must come back byte-exact, not just as text.
  std::mt19937 azar(21);
  std::string datos(10 * 1024 * 1024, '\0');
  for (char& c : datos) c = static_cast<char>(azar() & 0xff);
  std::ofstream f(ruta, std::ios::binary);
  // Sender, recipient and subject match the last Fixture entry. The attachment goes out
  // base64-encoded between "--g" boundaries, with CRLF line ends.
  f << "From: EA9ZZ <ea9zz@example.org>\r\nTo: concurso@example.org\r\nSubject: Lista grande\r\n"
       "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"g\"\r\n\r\n--g\r\n"
       "Content-Type: text/plain\r\n\r\nGrande.\r\n--g\r\nContent-Type: application/octet-stream\r\n"
       "Content-Disposition: attachment; filename=GRANDE.LOG\r\nContent-Transfer-Encoding: base64\r\n\r\n"
    << Base64(datos) << "--g--\r\n";
  // The raw bytes are returned so the saving test can compare the saved attachment against them.
  return datos;
}

// Every TEST_P runs against each of these stores. The last argument of ServidorImap is true only
// for kImap, and the delete test shows that only kImapSinPapelera expunges instead of keeping a
// trash.
enum class Tipo { kMaildir, kImap, kImapSinPapelera };

// Gives the readable suffix of each instantiated test name; the default case covers
// kImapSinPapelera.
std::string Nombre(const testing::TestParamInfo<Tipo>& i) {
  switch (i.param) {
    case Tipo::kMaildir: return "Maildir";
    case Tipo::kImap: return "Imap";
    default: return "ImapSinPapelera";
  }
}

class AlmacenTest : public testing::TestWithParam<Tipo> {
 protected:
  // SetUp builds the arrival list and loads it into either a Maildir under the working folder or
  // the IMAP server's mailbox. It then writes the PerfilCorreo.txt whose Entrada line tells the
  // session which store to open. Traced times: 01 at +0 s, 02 at +60, …, 05 at +240, the read mail
  // at +300, 06 at +360.
  void SetUp() override {
    trabajo_ = tmp_.Ruta() + "/trabajo";
    fs::create_directories(trabajo_);
    grande_ = CreaCorreoGrande(tmp_.Ruta() + "/grande.eml");
    std::vector<CorreoFixture> correos;
    long long t = kPrimeraLlegada;
    for (const auto& e : Fixture()) {
      std::string f = e.fichero;
      // Only the generated mail lives in tmp_. The other fixture names are handed on as they
      // stand.
      if (f == "grande.eml") f = tmp_.Ruta() + "/grande.eml";
      correos.push_back({f, false, t});
      t += 60;
      // This compares the unchanged fixture name, so the read mail lands right after "05-dos.eml".
      if (f == "05-dos.eml") {  // a read mail among the unread ones
        correos.push_back({"10-leido.eml", true, t});
        t += 60;
      }
    }
    std::string entrada;
    // Entrada=Correo is given relative to the working folder, where maildir_ was filled.
    if (GetParam() == Tipo::kMaildir) {
      maildir_ = trabajo_ + "/Correo";
      LlenaMaildir(maildir_, correos);
      entrada = "Correo";
    } else {
      // The mailbox is filled before the server starts. The credentials go into the netrc file, so
      // the URL carries only the user.
      imap_ = std::make_unique<ServidorImap>(tmp_.Ruta(), "concurso", "clave-secreta", GetParam() == Tipo::kImap);
      maildir_ = imap_->Buzon();
      LlenaMaildir(maildir_, correos);
      ASSERT_TRUE(imap_->Arranca()) << imap_->Registro();
      PreparaNetrc(tmp_.Ruta(), "concurso", "clave-secreta");
      entrada = "imap://concurso@127.0.0.1:" + std::to_string(imap_->Puerto()) + "/INBOX";
    }
    std::ofstream(trabajo_ + "/PerfilCorreo.txt") << "; perfil de prueba\r\nEntrada=" << entrada << "\r\n";
  }

  // Subjects of the unread mails, as a fresh session sees them.
  std::vector<std::string> AsuntosNoLeidos() {
    SesionCorreo s(trabajo_);
    EXPECT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << Registro();
    EXPECT_TRUE(s.LeerNoLeidos()) << s.UltimoError().descripcion;
    std::vector<std::string> v;
    for (int i = 0; i < s.NumeroCorreos(); ++i) {
      EXPECT_TRUE(s.SeleccionarCorreo(i)) << s.UltimoError().descripcion;
      v.push_back(s.Asunto());
    }
    s.CerrarSesion();
    return v;
  }

  // The IMAP server's log, to explain a failure.
  std::string Registro() const { return imap_ ? "\n" + imap_->Registro() : std::string(); }

  // The subjects in Fixture order: what AsuntosNoLeidos returns when nothing has been marked read
  // or deleted.
  std::vector<std::string> TodosLosAsuntos() {
    std::vector<std::string> v;
    for (const auto& e : Fixture()) v.push_back(e.asunto);
    return v;
  }

  // Members are destroyed in reverse order, so imap_ goes before tmp_, and the server stops before
  // its folder is removed.
  CarpetaTemporal tmp_;
  std::string trabajo_, maildir_, grande_;
  std::unique_ptr<ServidorImap> imap_;
};

TEST_P(AlmacenTest, EveryFieldOfEveryUnreadMailReadsInInboxOrder) {
  SesionCorreo s(trabajo_);
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << Registro();
  ASSERT_TRUE(s.LeerNoLeidos()) << s.UltimoError().descripcion;
  // Ten mails: the read one is not counted.
  ASSERT_EQ(s.NumeroCorreos(), static_cast<int>(Fixture().size()));
  long long llegada = kPrimeraLlegada;
  for (int i = 0; i < s.NumeroCorreos(); ++i) {
    const Esperado& e = Fixture()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(e.fichero);
    ASSERT_TRUE(s.SeleccionarCorreo(i)) << s.UltimoError().descripcion;
    EXPECT_EQ(s.IndiceCorreo(), i);
    EXPECT_EQ(s.Asunto(), e.asunto);
    EXPECT_EQ(s.NombreRemitente(), e.nombre);
    EXPECT_EQ(s.DireccionRemitente(), e.remitente);
    EXPECT_EQ(s.DireccionDestinatario(), e.destinatario);
    EXPECT_EQ(s.FechaRecibido(), static_cast<std::time_t>(llegada));
    // After "05-dos.eml" the next mail is 120 s later, because the read mail took the slot in
    // between: 05 at +240, 06 at +360.
    llegada += std::string(e.fichero) == "05-dos.eml" ? 120 : 60;
    ASSERT_EQ(s.NumeroAdjuntos(), static_cast<int>(e.adjuntos.size()));
    for (int a = 0; a < s.NumeroAdjuntos(); ++a) EXPECT_EQ(s.NombreAdjunto(a), e.adjuntos[static_cast<std::size_t>(a)]);
    // Asking for one past the last attachment gives an empty name, not a failure.
    EXPECT_EQ(s.NombreAdjunto(s.NumeroAdjuntos()), "");
  }
  // With none selected every field is empty.
  ASSERT_TRUE(s.SeleccionarCorreo(-1));
  EXPECT_EQ(s.Asunto(), "");
  EXPECT_EQ(s.NumeroAdjuntos(), 0);
  EXPECT_FALSE(s.SeleccionarCorreo(s.NumeroCorreos()));
  EXPECT_EQ(s.UltimoError().numero, kCorreoMensajeNoValido);
}

// The recipient of each mail from its header alone, the body never
// fetched: the header a store gives ends at the blank line and starts the
// whole mail.
TEST_P(AlmacenTest, EachMailsRecipientReadsFromItsHeaderAlone) {
  SesionCorreo s(trabajo_);
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << Registro();
  ASSERT_TRUE(s.LeerNoLeidos()) << s.UltimoError().descripcion;
  ASSERT_EQ(s.NumeroCorreos(), static_cast<int>(Fixture().size()));
  for (int i = 0; i < s.NumeroCorreos(); ++i) {
    std::string destinatario;
    // Reads by index without selecting anything, which is why IndiceCorreo is still -1 afterwards.
    ASSERT_TRUE(s.DestinatarioCorreo(i, destinatario)) << s.UltimoError().descripcion;
    EXPECT_EQ(destinatario, Fixture()[static_cast<std::size_t>(i)].destinatario);
  }
  EXPECT_EQ(s.IndiceCorreo(), -1);
  s.CerrarSesion();

  // Checks the store beneath the session directly. The IMAP store is built with empty options.
  std::unique_ptr<AlmacenCorreo> almacen =
      GetParam() == Tipo::kMaildir
          ? CreaAlmacenMaildir(maildir_)
          : CreaAlmacenImap("imap://concurso@127.0.0.1:" + std::to_string(imap_->Puerto()) + "/INBOX", {});
  ErrorCorreo e;
  ASSERT_TRUE(almacen->Abrir(e)) << e.descripcion;
  std::vector<std::string> ids;
  ASSERT_TRUE(almacen->NoLeidos(ids, e)) << e.descripcion;
  ASSERT_EQ(ids.size(), Fixture().size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(Fixture()[i].fichero);
    std::string cabecera, entero;
    std::time_t recibido = 0;
    ASSERT_TRUE(almacen->LeerCabecera(ids[i], cabecera, e)) << e.descripcion;
    ASSERT_TRUE(almacen->Leer(ids[i], entero, recibido, e)) << e.descripcion;
    // Even for the 10 MB mail the header stays under 2048 bytes. It must be a prefix of the whole
    // mail and end at the blank line, with either LF or CRLF line ends.
    EXPECT_LT(cabecera.size(), 2048u);
    EXPECT_EQ(entero.compare(0, cabecera.size(), cabecera), 0);
    const bool fin = cabecera.ends_with("\n\n") || cabecera.ends_with("\r\n\r\n");
    EXPECT_TRUE(fin) << cabecera;
  }
  almacen->Cerrar();
  // Nothing was marked read.
  EXPECT_EQ(AsuntosNoLeidos(), TodosLosAsuntos());
}

TEST_P(AlmacenTest, AttachmentsSaveByteExactAndUnderAPlainName) {
  SesionCorreo s(trabajo_);
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << Registro();
  ASSERT_TRUE(s.LeerNoLeidos());
  // The expected bytes of the log attachment that several mails carry.
  const std::string log = LeeFichero(std::string(TROVALIS_DATOS_PRUEBA) + "/correo/EA1ABC.LOG.esperado");
  std::string foto;
  // 1024 bytes, 0 to 255 four times: the expected content of foto.jpg.
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 256; ++b) foto += static_cast<char>(b);
  struct Caso {
    int correo, adjunto;
    std::string contenido;
  };
  // Session positions: 1 is 02-log, 2 is 03-rfc2231, 3 is 04-palabra, 4 is 05-dos (foto.jpg, then
  // EA5XX.log), 9 is the generated mail.
  const std::vector<Caso> casos = {
      {1, 0, log},     {2, 0, log}, {3, 0, "START-OF-LOG: 3.0\r\nCALLSIGN: EA4AA\r\nEND-OF-LOG:\r\n"},
      {4, 0, foto},    {4, 1, log}, {1, 0, log},  // a mail read before is read again to save
      {9, 0, grande_},
  };
  const std::string destino = tmp_.Ruta() + "/adjunto.bin";
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.correo) + "/" + std::to_string(c.adjunto));
    ASSERT_TRUE(s.SeleccionarCorreo(c.correo));
    ASSERT_TRUE(s.GuardarAdjunto(c.adjunto, destino)) << s.UltimoError().descripcion;
    std::string leido = LeeFichero(destino);
    // Sizes are compared with EXPECT_EQ and contents with EXPECT_TRUE, so a mismatch on the 10 MB
    // attachment reports the lengths rather than printing the bytes.
    EXPECT_EQ(leido.size(), c.contenido.size());
    EXPECT_TRUE(leido == c.contenido);
  }
  // A name written as a path saves inside the folder given, under its last part.
  const std::string carpeta = tmp_.Ruta() + "/recibidos/a/b";
  fs::create_directories(carpeta);
  // Position 5 is 06-camino. Its name "../../etc/x.LOG" would climb from carpeta to
  // tmp_/recibidos/etc, so the checks below require that neither that folder nor tmp_/etc appears.
  ASSERT_TRUE(s.SeleccionarCorreo(5));
  std::string ruta;
  ASSERT_TRUE(s.GuardarAdjuntoEnCarpeta(0, carpeta, &ruta)) << s.UltimoError().descripcion;
  EXPECT_EQ(ruta, carpeta + "/x.LOG");
  EXPECT_EQ(LeeFichero(ruta), log);
  EXPECT_FALSE(fs::exists(tmp_.Ruta() + "/recibidos/etc"));
  EXPECT_FALSE(fs::exists(tmp_.Ruta() + "/etc"));
  // No such attachment: a number, no file.
  EXPECT_FALSE(s.GuardarAdjunto(1, tmp_.Ruta() + "/no.bin"));
  EXPECT_EQ(s.UltimoError().numero, kCorreoAdjuntoNoEncontrado);
  EXPECT_FALSE(fs::exists(tmp_.Ruta() + "/no.bin"));
  // The broken mail gives what it holds without failing.
  ASSERT_TRUE(s.SeleccionarCorreo(7));
  EXPECT_TRUE(s.GuardarAdjunto(0, destino)) << s.UltimoError().descripcion;
}

TEST_P(AlmacenTest, ReadingAndSavingMarksNothingRead) {
  {
    SesionCorreo s(trabajo_);
    ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << Registro();
    ASSERT_TRUE(s.LeerNoLeidos());
    for (int i = 0; i < s.NumeroCorreos(); ++i) {
      ASSERT_TRUE(s.SeleccionarCorreo(i));
      // The result is ignored; this loop only reads and saves so the checks afterwards can look
      // for marked mails.
      for (int a = 0; a < s.NumeroAdjuntos(); ++a) s.GuardarAdjunto(a, tmp_.Ruta() + "/x");
    }
    // A second snapshot in the same session sees them all again.
    ASSERT_TRUE(s.LeerNoLeidos());
    EXPECT_EQ(s.NumeroCorreos(), static_cast<int>(Fixture().size()));
  }
  EXPECT_EQ(AsuntosNoLeidos(), TodosLosAsuntos());
  if (GetParam() == Tipo::kMaildir) {
    // Nothing moved: the unread mails are still in new/.
    EXPECT_EQ(Ficheros(maildir_ + "/new").size(), Fixture().size());
  }
}

TEST_P(AlmacenTest, DeleteTakesTheMailOutOfTheUnreadSet) {
  SesionCorreo s(trabajo_);
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion << Registro();
  ASSERT_TRUE(s.LeerNoLeidos());
  // Position 1 is 02-log.
  ASSERT_TRUE(s.SeleccionarCorreo(1));
  ASSERT_EQ(s.Asunto(), "EA1ABC");
  ASSERT_TRUE(s.BorrarCorreo()) << s.UltimoError().descripcion;
  // The snapshot shrinks; nothing is selected; the next mail moved up.
  EXPECT_EQ(s.NumeroCorreos(), static_cast<int>(Fixture().size()) - 1);
  EXPECT_EQ(s.IndiceCorreo(), -1);
  EXPECT_FALSE(s.BorrarCorreo());
  EXPECT_EQ(s.UltimoError().numero, kCorreoMensajeNoValido);
  ASSERT_TRUE(s.SeleccionarCorreo(1));
  // 03-rfc2231 has moved up to position 1.
  EXPECT_EQ(s.Asunto(), "EA3 lista");
  // The last one too, after reading it.
  ASSERT_TRUE(s.SeleccionarCorreo(s.NumeroCorreos() - 1));
  EXPECT_EQ(s.Asunto(), "Lista grande");
  ASSERT_TRUE(s.BorrarCorreo()) << s.UltimoError().descripcion;
  s.CerrarSesion();

  auto esperados = TodosLosAsuntos();
  // The expected list drops position 1 and the last entry, the two deleted mails.
  esperados.erase(esperados.begin() + 1);
  esperados.pop_back();
  EXPECT_EQ(AsuntosNoLeidos(), esperados);

  // Where the deleted mails went.
  std::size_t enPapelera = Ficheros(maildir_ + "/.Trash/cur").size() + Ficheros(maildir_ + "/.Trash/new").size();
  // Expunged: the mailbox started with 11 mails (10 unread and 1 read), and 11 − 2 = 9, which is
  // Fixture().size() − 1.
  if (GetParam() == Tipo::kImapSinPapelera) {
    EXPECT_EQ(enPapelera, 0u);
    // Expunged: one read mail and the unread ones left.
    EXPECT_EQ(Ficheros(maildir_ + "/cur").size() + Ficheros(maildir_ + "/new").size(), Fixture().size() - 1);
  } else {
    // The Maildir and kImap stores both keep the two deleted mails in .Trash.
    EXPECT_EQ(enPapelera, 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Correo, AlmacenTest, testing::Values(Tipo::kMaildir, Tipo::kImap, Tipo::kImapSinPapelera),
                         Nombre);

}  // namespace
