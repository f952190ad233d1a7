// Only ordinary files of a Maildir are mail. A symbolic link (to a mail
// outside the Maildir, to a system file, to nothing), a pipe, a folder, a
// socket or a device in new/ or cur/ is listed, never read nor opened
// through (a pipe never blocks the session), and moved whole into
// ".Rechazados": the link itself, never what it points to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/servidores.h"

namespace fs = std::filesystem;
using namespace plataforma::correo;
using namespace pruebas_correo;

namespace {

const std::string kCorreo =
    "From: ea1abc@example.org\r\nTo: concurso@example.org\r\nSubject: LISTA EA1ABC\r\n\r\nHola.\r\n";

void Escribe(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

class MaildirEntradasTest : public testing::Test {
 protected:
  void SetUp() override {
    maildir_ = tmp_.Ruta() + "/Correo";
    for (const char* sub : {"/tmp", "/new", "/cur"}) fs::create_directories(maildir_ + sub);
    // A mail-shaped file outside the Maildir, which a link points to.
    fuera_ = tmp_.Ruta() + "/fuera.eml";
    Escribe(fuera_, "From: otro@example.org\r\nTo: concurso@example.org\r\nSubject: SECRETO\r\n\r\nNo leer.\r\n");
  }

  // The entries of a hostile Maildir, by name, with what each is said to be
  // ("" : a mail).
  std::map<std::string, std::string> Llena() {
    std::map<std::string, std::string> v;
    Escribe(maildir_ + "/new/1.correo.host", kCorreo);
    v["new/1.correo.host"] = "";
    fs::create_symlink(fuera_, maildir_ + "/new/2.enlace.host");
    v["new/2.enlace.host"] = "un enlace simbólico";
    fs::create_symlink("/etc/passwd", maildir_ + "/cur/3.passwd.host:2,");
    v["cur/3.passwd.host:2,"] = "un enlace simbólico";
    fs::create_symlink(tmp_.Ruta() + "/no-existe", maildir_ + "/new/4.roto.host");
    v["new/4.roto.host"] = "un enlace simbólico";
    EXPECT_EQ(mkfifo((maildir_ + "/new/5.tuberia.host").c_str(), 0600), 0);
    v["new/5.tuberia.host"] = "una tubería (FIFO)";
    fs::create_directory(maildir_ + "/new/6.carpeta.host");
    Escribe(maildir_ + "/new/6.carpeta.host/dentro", kCorreo);
    v["new/6.carpeta.host"] = "una carpeta";
    // A socket bound in place.
    const std::string socket_ruta = maildir_ + "/new/7.socket.host";
    sockaddr_un dir{};
    dir.sun_family = AF_UNIX;
    if (socket_ruta.size() < sizeof dir.sun_path) {
      std::strcpy(dir.sun_path, socket_ruta.c_str());
      const int s = socket(AF_UNIX, SOCK_STREAM, 0);
      if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0) v["new/7.socket.host"] = "un socket";
      if (s >= 0) close(s);
    }
    // A device (the null device's numbers) where this user may make one.
    if (mknod((maildir_ + "/new/8.dispositivo.host").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
      v["new/8.dispositivo.host"] = "un dispositivo";
    return v;
  }

  CarpetaTemporal tmp_;
  std::string maildir_, fuera_;
};

TEST_F(MaildirEntradasTest, AnEntryThatIsNoOrdinaryFileIsNeverReadAndIsMovedWhole) {
  const auto entradas = Llena();
  const std::string passwd_antes = LeeFichero("/etc/passwd");
  auto almacen = CreaAlmacenMaildir(maildir_);
  ErrorCorreo e;
  ASSERT_TRUE(almacen->Abrir(e)) << e.descripcion;
  std::vector<std::string> ids;
  ASSERT_TRUE(almacen->NoLeidos(ids, e)) << e.descripcion;
  // Every entry is listed: what is no mail must leave the inbox.
  std::vector<std::string> esperados;
  for (const auto& [id, que] : entradas) esperados.push_back(id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, esperados);

  for (const auto& [id, que] : entradas) {
    SCOPED_TRACE(id);
    std::string bytes = "previo";
    std::time_t recibido = 0;
    ErrorCorreo error;
    const bool leido = almacen->Leer(id, bytes, recibido, error);
    if (que.empty()) {
      ASSERT_TRUE(leido) << error.descripcion;
      EXPECT_EQ(bytes, kCorreo);
      continue;
    }
    EXPECT_FALSE(leido);
    EXPECT_EQ(error.numero, kCorreoNoEsCorreo);
    EXPECT_EQ(error.descripcion, "la entrada " + id + " del buzón es " + que + ", no un fichero de correo");
    // Nothing of what a link points to was read.
    EXPECT_EQ(bytes.find("SECRETO"), std::string::npos);
    EXPECT_EQ(bytes.find("root:"), std::string::npos);

    ASSERT_TRUE(almacen->Apartar(id, error)) << error.descripcion;
    const std::string nombre = id.substr(4);
    const std::string destino = maildir_ + "/.Rechazados/cur/" + nombre.substr(0, nombre.find(':')) + ":2,";
    EXPECT_FALSE(fs::exists(fs::symlink_status(maildir_ + "/" + id)));
    const fs::file_status movido = fs::symlink_status(destino);
    ASSERT_TRUE(fs::exists(movido)) << destino;
    if (que == "un enlace simbólico") EXPECT_TRUE(fs::is_symlink(movido));
    if (que == "una carpeta") EXPECT_TRUE(fs::exists(destino + "/dentro"));
  }
  // What the links pointed to is where it was, as it was.
  EXPECT_NE(LeeFichero(fuera_).find("SECRETO"), std::string::npos);
  EXPECT_EQ(LeeFichero("/etc/passwd"), passwd_antes);
  EXPECT_EQ(fs::read_symlink(maildir_ + "/.Rechazados/cur/2.enlace.host:2,"), fs::path(fuera_));

  // Only the mail is left.
  ASSERT_TRUE(almacen->NoLeidos(ids, e)) << e.descripcion;
  EXPECT_EQ(ids, std::vector<std::string>{"new/1.correo.host"});
}

// A session shows such an entry as a refused mail with no field at all
// (nothing of it was read), and tells each one apart from every other and
// from any mail.
TEST_F(MaildirEntradasTest, TheSessionRefusesItWithNoField) {
  const auto entradas = Llena();
  SesionCorreo sesion(CreaAlmacenMaildir(maildir_), CreaSalidaMaildir(tmp_.Ruta() + "/Salida"), "concurso@example.org");
  ASSERT_TRUE(sesion.IniciarSesion()) << sesion.UltimoError().descripcion;
  ASSERT_TRUE(sesion.LeerNoLeidos()) << sesion.UltimoError().descripcion;
  ASSERT_EQ(static_cast<std::size_t>(sesion.NumeroCorreos()), entradas.size());
  std::vector<std::string> identidades;
  int correos = 0;
  for (int i = 0; i < sesion.NumeroCorreos(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(sesion.SeleccionarCorreo(i)) << sesion.UltimoError().descripcion;
    identidades.push_back(sesion.IdentidadCorreo());
    if (sesion.MotivoRechazo().empty()) {
      ++correos;
      EXPECT_EQ(sesion.Asunto(), "LISTA EA1ABC");
      continue;
    }
    EXPECT_NE(sesion.MotivoRechazo().find(", no un fichero de correo"), std::string::npos) << sesion.MotivoRechazo();
    EXPECT_EQ(sesion.Asunto(), "");
    EXPECT_EQ(sesion.DireccionRemitente(), "");
    EXPECT_EQ(sesion.DireccionDestinatario(), "");
    EXPECT_EQ(sesion.NumeroAdjuntos(), 0);
  }
  EXPECT_EQ(correos, 1);
  std::sort(identidades.begin(), identidades.end());
  EXPECT_EQ(std::unique(identidades.begin(), identidades.end()), identidades.end());
}

}  // namespace
