// The servers the mail tests start end with the test however it ends, and
// never hold its output: ctest reads a test's output through a pipe until
// every process that holds it has ended.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "plataforma/correo/servidores.h"
#include "soporte/ficheros.h"
#include "soporte/procesos.h"

using namespace pruebas_correo;
using Reloj = std::chrono::steady_clock;

namespace {

constexpr auto kPlazo = std::chrono::seconds(30);

// Reads from `fd` into `leido` until `basta` holds for what was read, the
// end of the pipe or the deadline. Whether the pipe ended.
template <typename Condicion>
bool LeeHasta(int fd, std::string& leido, Reloj::time_point plazo, Condicion basta) {
  while (!basta(leido)) {
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(plazo - Reloj::now()).count();
    if (queda <= 0) return false;
    pollfd espera{fd, POLLIN, 0};
    const int r = poll(&espera, 1, static_cast<int>(queda));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    char trozo[4096];
    const ssize_t n = read(fd, trozo, sizeof trozo);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    leido.append(trozo, static_cast<std::size_t>(n));
  }
  return false;
}

// Waits for the end of a child; its wait status, or -1 after the deadline.
int EsperaFin(pid_t hijo, Reloj::time_point plazo) {
  for (;;) {
    int estado = 0;
    if (waitpid(hijo, &estado, WNOHANG) == hijo) return estado;
    if (Reloj::now() >= plazo) return -1;
    usleep(10000);
  }
}

// Waits until no process of the group and none that names the file is left;
// what is left after the deadline.
std::vector<pid_t> EsperaSinProcesos(pid_t grupo, const std::string& nombre, Reloj::time_point plazo) {
  for (;;) {
    std::vector<pid_t> quedan = soporte::ProcesosDelGrupo(grupo);
    const std::vector<pid_t> nombran = soporte::ProcesosQueNombran(nombre);
    quedan.insert(quedan.end(), nombran.begin(), nombran.end());
    if (quedan.empty() || Reloj::now() >= plazo) return quedan;
    usleep(10000);
  }
}

// How the test process that started the server ends.
enum class Final { Aborta, ExcepcionSinCapturar, Sale, Senal };

struct Caso {
  const char* nombre;
  Final final;
  int senal;          // sent from outside when final is Senal
  int senalEsperada;  // what ends the process; 0: any failure
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

[[noreturn]] void Lanza() { throw std::runtime_error("sin capturar"); }
void SinExcepciones() noexcept { Lanza(); }

// The test process of one case: starts the server, says so on its output
// ("LISTO <group>"), and once a byte comes on `senal` ends as the case says.
[[noreturn]] void ProcesoDePrueba(const std::string& carpeta, int salida, int senal, const Caso& caso) {
  dup2(salida, STDOUT_FILENO);
  dup2(salida, STDERR_FILENO);
  close(salida);
  ServidorImap imap(carpeta, "concurso", "clave", false);
  if (!imap.Arranca()) {
    std::printf("NO ARRANCA\n%s\n", imap.Registro().c_str());
    std::fflush(stdout);
    _exit(20);
  }
  std::printf("LISTO %d\n", static_cast<int>(imap.Grupo()));
  std::fflush(stdout);
  char c = 0;
  while (read(senal, &c, 1) < 0 && errno == EINTR) {
  }
  switch (caso.final) {
    case Final::Aborta: std::abort();
    case Final::ExcepcionSinCapturar: SinExcepciones(); break;
    case Final::Sale:
      // No destructor of this frame runs.
      std::exit(3);
    case Final::Senal: break;
  }
  for (;;) pause();
}

class ServidorConLaPrueba : public ::testing::TestWithParam<Caso> {};

TEST_P(ServidorConLaPrueba, ATestThatDiesTakesItsImapServerWithIt) {
  const Caso& caso = GetParam();
  CarpetaTemporal tmp;
  const std::string config = tmp.Ruta() + "/imap/dovecot.conf";
  // tubo: the child's output, as ctest reads it; orden: the parent's word
  // to end.
  int tubo[2], orden[2];
  ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(orden, O_CLOEXEC), 0);
  std::fflush(nullptr);
  const pid_t hijo = soporte::Bifurca();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    close(tubo[0]);
    close(orden[1]);
    ProcesoDePrueba(tmp.Ruta(), tubo[1], orden[0], caso);
  }
  close(tubo[1]);
  close(orden[0]);
  // Whatever fails below, neither the child nor its server outlives the
  // test.
  pid_t grupo = -1;
  struct Limpia {
    pid_t hijo;
    pid_t& grupo;
    int salida, orden;
    std::string config;
    ~Limpia() {
      close(salida);
      close(orden);
      kill(hijo, SIGKILL);
      waitpid(hijo, nullptr, 0);
      if (grupo > 0) kill(-grupo, SIGKILL);
      for (pid_t p : soporte::ProcesosQueNombran(config)) kill(p, SIGKILL);
    }
  } limpia{hijo, grupo, tubo[0], orden[1], config};

  std::string leido;
  LeeHasta(tubo[0], leido, Reloj::now() + kPlazo,
           [](const std::string& t) { return t.find('\n') != std::string::npos; });
  ASSERT_EQ(leido.rfind("LISTO ", 0), 0u) << leido;
  grupo = static_cast<pid_t>(std::atoi(leido.c_str() + 6));
  ASSERT_GT(grupo, 0) << leido;
  ASSERT_FALSE(soporte::ProcesosDelGrupo(grupo).empty());
  ASSERT_FALSE(soporte::ProcesosQueNombran(config).empty());

  if (caso.final == Final::Senal) {
    kill(hijo, caso.senal);
  } else {
    ASSERT_EQ(write(orden[1], "x", 1), 1);
  }
  // The output ends with the process: nothing it started holds it.
  EXPECT_TRUE(LeeHasta(tubo[0], leido, Reloj::now() + kPlazo, [](const std::string&) { return false; }))
      << "the output is still open " << kPlazo.count() << " s later: " << leido;
  const int estado = EsperaFin(hijo, Reloj::now() + kPlazo);
  ASSERT_NE(estado, -1) << "the test process has not ended";
  if (caso.senalEsperada != 0) {
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == caso.senalEsperada) << estado << "\n" << leido;
  } else {
    EXPECT_TRUE(WIFSIGNALED(estado) || (WIFEXITED(estado) && WEXITSTATUS(estado) != 0)) << estado << "\n" << leido;
  }
  // No process of the server is left.
  const std::vector<pid_t> quedan = EsperaSinProcesos(grupo, config, Reloj::now() + kPlazo);
  EXPECT_TRUE(quedan.empty()) << quedan.size() << " processes of the server left, the first " << quedan.front();
}

INSTANTIATE_TEST_SUITE_P(Finales, ServidorConLaPrueba,
                         ::testing::Values(Caso{"Aborta", Final::Aborta, 0, SIGABRT},
                                           Caso{"ExcepcionSinCapturar", Final::ExcepcionSinCapturar, 0, SIGABRT},
                                           // exit() runs no destructor of the test's frames.
                                           Caso{"Sale", Final::Sale, 0, 0},
                                           Caso{"SIGABRT", Final::Senal, SIGABRT, SIGABRT},
                                           Caso{"SIGTERM", Final::Senal, SIGTERM, SIGTERM},
                                           Caso{"SIGINT", Final::Senal, SIGINT, SIGINT},
                                           // A sanitizer may take it and end the process its own way.
                                           Caso{"SIGSEGV", Final::Senal, SIGSEGV, 0},
                                           // No handler runs: the server's parent-death signal.
                                           Caso{"SIGKILL", Final::Senal, SIGKILL, SIGKILL}),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

// A stopped server is gone for every client: none of its processes is left
// and its port takes a new listener.
TEST(ServidorImapDePrueba, StoppingItLeavesNoProcessAndFreesItsPort) {
  CarpetaTemporal tmp;
  ServidorImap imap(tmp.Ruta(), "concurso", "clave", false);
  ASSERT_TRUE(imap.Arranca()) << imap.Registro();
  const pid_t grupo = imap.Grupo();
  const int puerto = imap.Puerto();

  // A client that has the greeting: the server runs a login process for it.
  const int cliente = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(puerto));
  ASSERT_EQ(connect(cliente, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  struct Cierra {
    int fd;
    ~Cierra() { close(fd); }
  } cierra{cliente};
  std::string saludo;
  LeeHasta(cliente, saludo, Reloj::now() + kPlazo,
           [](const std::string& t) { return t.find('\n') != std::string::npos; });
  ASSERT_EQ(saludo.rfind("* OK", 0), 0u) << saludo << imap.Registro();
  ASSERT_GE(soporte::ProcesosDelGrupo(grupo).size(), 2u);

  imap.Para();
  EXPECT_TRUE(soporte::ProcesosDelGrupo(grupo).empty());
  EXPECT_TRUE(soporte::ProcesosQueNombran(imap.Configuracion()).empty());
  EXPECT_EQ(imap.Grupo(), -1);
  // The client's connection has ended.
  std::string resto;
  EXPECT_TRUE(LeeHasta(cliente, resto, Reloj::now() + kPlazo, [](const std::string&) { return false; })) << resto;
  // Nothing listens on the port any more.
  const int nuevo = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int si = 1;
  setsockopt(nuevo, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
  EXPECT_EQ(bind(nuevo, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << std::strerror(errno);
  EXPECT_EQ(listen(nuevo, 1), 0);
  close(nuevo);
}

// A /proc entry of a process that ends between the opening and the reading
// fails with ESRCH: the reading gives nothing, and throws nothing.
TEST(LecturaDeFicheros, AProcessThatEndedWhileItsEntryWasOpenReadsAsNothing) {
  std::fflush(nullptr);
  const pid_t hijo = soporte::Bifurca();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    for (;;) pause();
  }
  const std::string entrada = "/proc/" + std::to_string(hijo) + "/stat";
  const int fd = open(entrada.c_str(), O_RDONLY | O_CLOEXEC);
  kill(hijo, SIGKILL);
  waitpid(hijo, nullptr, 0);
  ASSERT_GE(fd, 0);
  std::string leido = "x";
  EXPECT_NO_THROW(leido = soporte::LeeDescriptor(fd));
  EXPECT_EQ(leido, "");
  close(fd);
  EXPECT_NO_THROW(leido = soporte::LeeFichero(entrada));
  EXPECT_EQ(leido, "");
  CarpetaTemporal tmp;
  EXPECT_EQ(soporte::LeeFichero(tmp.Ruta() + "/no-existe"), "");
}

}  // namespace
