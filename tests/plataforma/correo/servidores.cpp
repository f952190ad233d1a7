#include "plataforma/correo/servidores.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "soporte/ficheros.h"

namespace fs = std::filesystem;

namespace pruebas_correo {

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla = (fs::temp_directory_path() / "trovalis-correo-XXXXXX").string();
  ruta_ = mkdtemp(plantilla.data());
  // The IMAP server reads the mail folder as its own unprivileged user.
  chmod(ruta_.c_str(), 0755);
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ec;
  fs::remove_all(ruta_, ec);
}

int PuertoLibre() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

namespace {

// Whether something accepts connections on the port now.
bool Escucha(int puerto) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(puerto));
  const bool bien = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return bien;
}

}  // namespace

bool EsperaQueEscuche(soporte::Proceso& proceso, int puerto, std::chrono::seconds plazo) {
  if (proceso.Pid() <= 0) return false;
  const auto fin = std::chrono::steady_clock::now() + plazo;
  while (std::chrono::steady_clock::now() < fin) {
    if (Escucha(puerto)) return true;
    if (!proceso.Vivo()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  proceso.Termina();
  return false;
}

std::string LeeFichero(const std::string& ruta) { return soporte::LeeFichero(ruta); }

void LlenaMaildir(const std::string& maildir, const std::vector<CorreoFixture>& correos) {
  for (const char* s : {"tmp", "new", "cur"}) fs::create_directories(fs::path(maildir) / s);
  int n = 0;
  for (const auto& c : correos) {
    ++n;
    std::string origen = c.fichero.find('/') == std::string::npos
                             ? std::string(TROVALIS_DATOS_PRUEBA) + "/correo/" + c.fichero
                             : c.fichero;
    // Maildir names begin with the arrival time, which orders them.
    std::string nombre = std::to_string(c.llegada) + ".M" + std::to_string(n) + "P1.fixture";
    fs::path destino = fs::path(maildir) / (c.leido ? "cur" : "new") / (c.leido ? nombre + ":2,S" : nombre);
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing);
    utimbuf t{static_cast<time_t>(c.llegada), static_cast<time_t>(c.llegada)};
    utime(destino.c_str(), &t);
  }
}

std::vector<std::string> Ficheros(const std::string& carpeta) {
  std::vector<std::string> v;
  std::error_code ec;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_regular_file()) v.push_back(it->path().filename().string());
  return v;
}

namespace {

void Escribe(const std::string& ruta, const std::string& texto) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << texto;
}

// Gives a tree to the user the server drops to.
void Entrega(const std::string& carpeta, uid_t uid, gid_t gid) {
  std::error_code ec;
  chown(carpeta.c_str(), uid, gid);
  for (fs::recursive_directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec))
    chown(it->path().c_str(), uid, gid);
}

}  // namespace

ServidorImap::ServidorImap(const std::string& carpeta, const std::string& usuario, const std::string& clave,
                           bool papelera)
    : carpeta_(carpeta + "/imap"), usuario_(usuario), clave_(clave), papelera_(papelera) {
  buzon_ = carpeta_ + "/buzon";
  config_ = carpeta_ + "/dovecot.conf";
  fs::create_directories(buzon_);
  chmod(carpeta_.c_str(), 0755);
}

ServidorImap::~ServidorImap() { Para(); }

std::string ServidorImap::Registro() const {
  return LeeFichero(carpeta_ + "/dovecot.log") + LeeFichero(carpeta_ + "/dovecot-salida.log");
}

bool ServidorImap::Arranca() {
  for (const char* s : {"run", "state"}) fs::create_directories(carpeta_ + "/" + s);
  puerto_ = PuertoLibre();
  std::string usuarioSistema = "dovenull", grupo = "dovenull";
  std::string extra;
  if (geteuid() != 0) {
    // Without root the server runs as the user who starts it.
    passwd* pw = getpwuid(geteuid());
    usuarioSistema = pw ? pw->pw_name : "nobody";
    grupo = std::to_string(getegid());
    extra = "default_internal_user = " + usuarioSistema + "\ndefault_login_user = " + usuarioSistema + "\n";
  }
  std::ostringstream c;
  c << "protocols = imap\n"
    << "listen = 127.0.0.1\n"
    << "base_dir = " << carpeta_ << "/run\n"
    << "state_dir = " << carpeta_ << "/state\n"
    << "log_path = " << carpeta_ << "/dovecot.log\n"
    << "ssl = no\n"
    << "disable_plaintext_auth = no\n"
    << "first_valid_uid = 1\n"
    << "first_valid_gid = 1\n"
    << extra
    << "mail_location = maildir:" << buzon_ << "\n"
    << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " << carpeta_ << "/usuarios\n}\n"
    << "userdb {\n  driver = static\n  args = uid=" << usuarioSistema << " gid=" << grupo << " home=" << carpeta_
    << "/casa\n}\n"
    << "service imap-login {\n  inet_listener imap {\n    address = 127.0.0.1\n    port = " << puerto_
    << "\n  }\n}\n"
    << "service stats {\n  unix_listener stats-writer {\n    mode = 0666\n  }\n}\n"
    << "namespace inbox {\n  inbox = yes\n  separator = /\n";
  if (papelera_) c << "  mailbox Trash {\n    special_use = \\Trash\n    auto = create\n  }\n";
  c << "}\n";
  Escribe(config_, c.str());
  Escribe(carpeta_ + "/usuarios", usuario_ + ":{PLAIN}" + clave_ + "\n");
  fs::create_directories(carpeta_ + "/casa");
  if (geteuid() == 0) {
    passwd* pw = getpwnam("dovenull");
    if (pw) {
      Entrega(buzon_, pw->pw_uid, pw->pw_gid);
      Entrega(carpeta_ + "/casa", pw->pw_uid, pw->pw_gid);
    }
  }
  // In the foreground (-F), a child of the test in a process group of its
  // own; it starts its workers in that group.
  soporte::Orden orden;
  orden.argumentos = {"dovecot", "-F", "-c", config_};
  orden.salida = carpeta_ + "/dovecot-salida.log";
  dovecot_ = soporte::Proceso(orden);
  return EsperaQueEscuche(dovecot_, puerto_);
}

void ServidorImap::Para() {
  if (dovecot_.Pid() <= 0) return;
  dovecot_.Termina();
  // Its master and workers stay in its group; a process that left it and
  // still names this configuration would be a server of this test too.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (std::vector<pid_t> quedan = soporte::ProcesosQueNombran(config_);
       !quedan.empty() && std::chrono::steady_clock::now() < fin; quedan = soporte::ProcesosQueNombran(config_)) {
    for (pid_t p : quedan) kill(p, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ServidorSmtp::ServidorSmtp(const std::string& carpeta) : buzon_(carpeta + "/smtp"), registro_(carpeta + "/smtp.log") {}

ServidorSmtp::~ServidorSmtp() { Para(); }

bool ServidorSmtp::Arranca() {
  puerto_ = PuertoLibre();
  soporte::Orden orden;
  const std::string escucha = "127.0.0.1:" + std::to_string(puerto_);
  orden.argumentos = {"/usr/bin/python3",          "-m",  "aiosmtpd", "-n", "-l", escucha, "-c",
                      "aiosmtpd.handlers.Mailbox", buzon_};
  orden.salida = registro_;
  aiosmtpd_ = soporte::Proceso(orden);
  return EsperaQueEscuche(aiosmtpd_, puerto_);
}

void ServidorSmtp::Para() { aiosmtpd_.Termina(); }

void PreparaNetrc(const std::string& carpeta, const std::string& usuario, const std::string& clave) {
  std::string netrc = carpeta + "/.netrc";
  Escribe(netrc, "machine 127.0.0.1\nlogin " + usuario + "\npassword " + clave + "\n");
  chmod(netrc.c_str(), 0600);
  setenv("HOME", carpeta.c_str(), 1);
}

}  // namespace pruebas_correo
