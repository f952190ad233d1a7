#include "soporte/procesos.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "soporte/ficheros.h"

extern char** environ;

namespace soporte {

namespace {

// --- The registry of started groups -------------------------------------
//
// One word a slot, owner pid in the high half and group in the low half, so
// that a signal handler reads each slot whole. A slot's owner is the process
// that started the group: a child forked from the test (a death test, a
// child that runs test code) ends only the groups it started itself.

constexpr int kHuecos = 256;
std::atomic<std::uint64_t> huecos[kHuecos];

std::uint64_t Entrada(pid_t dueno, pid_t grupo) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(dueno)) << 32) | static_cast<std::uint32_t>(grupo);
}

// The signals that end the test process and after which no group may be
// left behind.
constexpr int kSenales[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
struct sigaction previas[NSIG];
std::terminate_handler terminatePrevio = nullptr;

void AlRecibir(int senal, siginfo_t* info, void*) {
  const int error = errno;
  MataGruposRegistrados();
  // The handler that was there before takes the signal, as if this one had
  // never been: a fault from the hardware comes back when the instruction
  // runs again; a signal sent (kill, raise, abort) is sent once more.
  sigaction(senal, &previas[senal], nullptr);
  if (!info || info->si_code <= 0) raise(senal);
  errno = error;
}

void AlTerminar() {
  MataGruposRegistrados();
  if (terminatePrevio) terminatePrevio();
  std::abort();
}

void Instala() {
  static std::once_flag una;
  std::call_once(una, [] {
    for (int s : kSenales) {
      struct sigaction a {};
      a.sa_sigaction = AlRecibir;
      a.sa_flags = SA_SIGINFO | SA_ONSTACK;
      sigemptyset(&a.sa_mask);
      sigaction(s, &a, &previas[s]);
      // A signal the test was started to ignore (nohup) stays ignored.
      if (previas[s].sa_handler == SIG_IGN) sigaction(s, &previas[s], nullptr);
    }
    terminatePrevio = std::set_terminate(AlTerminar);
    std::atexit(MataGruposRegistrados);
  });
}

// --- /proc ---------------------------------------------------------------

struct Visto {
  pid_t pid = 0;
  pid_t grupo = 0;
  char estado = 0;
};

// The processes /proc lists now. One that ends while it is read is left
// out.
std::vector<Visto> Procesos() {
  std::vector<Visto> v;
  DIR* d = opendir("/proc");
  if (!d) return v;
  while (dirent* e = readdir(d)) {
    char* fin = nullptr;
    const long pid = std::strtol(e->d_name, &fin, 10);
    if (pid <= 0 || *fin != '\0') continue;
    // "pid (name) state ppid pgrp ...": the name may hold anything, even
    // ") ", so the fields are read after its last ')'.
    const std::string stat = LeeFichero(std::string("/proc/") + e->d_name + "/stat");
    const auto cierra = stat.rfind(')');
    if (cierra == std::string::npos) continue;
    char estado = 0;
    long padre = 0, grupo = 0;
    if (std::sscanf(stat.c_str() + cierra + 1, " %c %ld %ld", &estado, &padre, &grupo) != 3) continue;
    v.push_back({static_cast<pid_t>(pid), static_cast<pid_t>(grupo), estado});
  }
  closedir(d);
  return v;
}

bool Zombi(char estado) { return estado == 'Z' || estado == 'X' || estado == 'x'; }

// A descriptor moved above 2 (the test may have closed one of 0 to 2), so
// that the child sets its 0 to 2 from them without overwriting one first.
int Alto(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int alto = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return alto;
}

// The file a descriptor of the child is set to: /dev/null or a file.
int Abre(const std::string& ruta, int modo) {
  return Alto(ruta.empty() ? open("/dev/null", modo | O_CLOEXEC)
                           : open(ruta.c_str(), modo | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

}  // namespace

void RegistraGrupo(pid_t grupo) {
  if (grupo <= 0) return;
  Instala();
  const std::uint64_t entrada = Entrada(getpid(), grupo);
  for (auto& h : huecos) {
    std::uint64_t vacio = 0;
    if (h.compare_exchange_strong(vacio, entrada)) return;
  }
  // Full: the group still has its parent-death signal.
}

void OlvidaGrupo(pid_t grupo) {
  const std::uint64_t entrada = Entrada(getpid(), grupo);
  for (auto& h : huecos) {
    std::uint64_t esta = entrada;
    if (h.compare_exchange_strong(esta, 0)) return;
  }
}

void MataGruposRegistrados() {
  const std::uint32_t yo = static_cast<std::uint32_t>(getpid());
  for (auto& h : huecos) {
    const std::uint64_t e = h.load();
    if (e == 0 || static_cast<std::uint32_t>(e >> 32) != yo) continue;
    kill(-static_cast<pid_t>(static_cast<std::uint32_t>(e)), SIGKILL);
  }
}

std::vector<pid_t> ProcesosDelGrupo(pid_t grupo) {
  std::vector<pid_t> v;
  for (const Visto& p : Procesos())
    if (p.grupo == grupo && !Zombi(p.estado)) v.push_back(p.pid);
  return v;
}

std::vector<pid_t> ProcesosQueNombran(const std::string& texto) {
  std::vector<pid_t> v;
  for (const Visto& p : Procesos()) {
    if (Zombi(p.estado)) continue;
    std::string linea = LeeFichero("/proc/" + std::to_string(p.pid) + "/cmdline");
    for (char& c : linea)
      if (c == '\0') c = ' ';
    if (linea.find(texto) != std::string::npos) v.push_back(p.pid);
  }
  return v;
}

std::string BuscaEnPath(const std::string& programa) {
  if (programa.find('/') != std::string::npos) return programa;
  const char* ruta = std::getenv("PATH");
  const std::string path = ruta ? ruta : "/usr/bin:/bin";
  std::size_t inicio = 0;
  while (inicio <= path.size()) {
    std::size_t fin = path.find(':', inicio);
    if (fin == std::string::npos) fin = path.size();
    const std::string dir = path.substr(inicio, fin - inicio);
    if (!dir.empty()) {
      const std::string candidato = dir + "/" + programa;
      struct stat st {};
      if (stat(candidato.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidato.c_str(), X_OK) == 0)
        return candidato;
    }
    inicio = fin + 1;
  }
  return {};
}

Proceso::Proceso(const Orden& orden) {
  if (orden.argumentos.empty()) return;
  const std::string programa = BuscaEnPath(orden.argumentos[0]);
  if (programa.empty()) return;
  // Everything the child needs is made before the fork: between fork and
  // exec it calls only what a signal handler may.
  std::vector<std::string> argumentos = orden.argumentos;
  std::vector<char*> argv;
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> entorno;
  for (char** e = environ; *e; ++e) {
    const std::string actual(*e);
    bool cambia = false;
    for (const std::string& n : orden.entorno) {
      const std::size_t igual = n.find('=');
      cambia = cambia || (igual != std::string::npos && actual.compare(0, igual + 1, n, 0, igual + 1) == 0);
    }
    if (!cambia) entorno.push_back(actual);
  }
  entorno.insert(entorno.end(), orden.entorno.begin(), orden.entorno.end());
  std::vector<char*> envp;
  for (std::string& e : entorno) envp.push_back(e.data());
  envp.push_back(nullptr);

  const int entrada = Abre({}, O_RDONLY);
  const int salida =
      orden.descriptorSalida >= 0 ? fcntl(orden.descriptorSalida, F_DUPFD_CLOEXEC, 3) : Abre(orden.salida, O_WRONLY);
  const int error = orden.error.empty() ? -1 : Abre(orden.error, O_WRONLY);
  if (entrada < 0 || salida < 0 || (!orden.error.empty() && error < 0)) {
    for (int fd : {entrada, salida, error})
      if (fd >= 0) close(fd);
    return;
  }

  Instala();
  const pid_t padre = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != padre) _exit(127);
    // The test's handlers and blocked or ignored signals are not the
    // program's.
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    for (int s = 1; s < NSIG; ++s)
      if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_DFL);
    if (!orden.carpeta.empty() && chdir(orden.carpeta.c_str()) != 0) _exit(126);
    // The three descriptors are above 2: none is overwritten before it is
    // copied.
    dup2(entrada, STDIN_FILENO);
    dup2(salida, STDOUT_FILENO);
    dup2(error >= 0 ? error : salida, STDERR_FILENO);
    if (!orden.heredaDescriptores) {
      if (close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < 65536; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
      for (int fd : orden.conserva) fcntl(fd, F_SETFD, 0);
    }
    execve(programa.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  for (int fd : {entrada, salida, error})
    if (fd >= 0) close(fd);
  if (pid < 0) return;
  // Both sides set the group: whichever runs first, the group exists before
  // anything is sent to it.
  setpgid(pid, pid);
  pid_ = pid;
  RegistraGrupo(pid_);
}

Proceso::Proceso(Proceso&& otro) noexcept
    : pid_(std::exchange(otro.pid_, -1)), recogido_(otro.recogido_), estado_(otro.estado_) {}

Proceso& Proceso::operator=(Proceso&& otro) noexcept {
  if (this != &otro) {
    Termina();
    pid_ = std::exchange(otro.pid_, -1);
    recogido_ = otro.recogido_;
    estado_ = otro.estado_;
  }
  return *this;
}

bool Proceso::Vivo() {
  if (pid_ <= 0 || recogido_) return false;
  int estado = 0;
  if (waitpid(pid_, &estado, WNOHANG) == pid_) {
    recogido_ = true;
    estado_ = estado;
  }
  return !recogido_;
}

int Proceso::Espera() {
  if (pid_ <= 0) return -1;
  while (!recogido_) {
    int estado = 0;
    const pid_t r = waitpid(pid_, &estado, 0);
    if (r == pid_) {
      recogido_ = true;
      estado_ = estado;
    } else if (r < 0 && errno != EINTR) {
      recogido_ = true;
    }
  }
  return estado_;
}

void Proceso::Termina(int graciaMs) {
  if (pid_ <= 0) return;
  using Reloj = std::chrono::steady_clock;
  if (graciaMs > 0 && Vivo()) {
    kill(-pid_, SIGTERM);
    const auto fin = Reloj::now() + std::chrono::milliseconds(graciaMs);
    while (Vivo() && Reloj::now() < fin) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-pid_, SIGKILL);
  Espera();
  // The rest of the group (a server's workers) holds its sockets and files
  // until it has ended too.
  const auto fin = Reloj::now() + std::chrono::seconds(20);
  while (!ProcesosDelGrupo(pid_).empty() && Reloj::now() < fin) {
    kill(-pid_, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  OlvidaGrupo(pid_);
  pid_ = -1;
}

int Ejecuta(const Orden& orden) {
  Proceso p(orden);
  const int estado = p.Espera();
  return estado >= 0 && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

std::string SalidaDe(Orden orden, int* codigo, int limiteMs) {
  if (codigo) *codigo = -1;
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) return {};
  orden.descriptorSalida = tubo[1];
  Proceso p(orden);
  close(tubo[1]);
  std::string texto;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
  while (p.Pid() > 0) {
    const auto queda =
        std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
    if (queda <= 0) break;
    pollfd espera{tubo[0], POLLIN, 0};
    const int r = poll(&espera, 1, static_cast<int>(queda));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char trozo[8192];
    const ssize_t n = read(tubo[0], trozo, sizeof trozo);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    texto.append(trozo, static_cast<std::size_t>(n));
  }
  close(tubo[0]);
  int estado = -1;
  if (p.Pid() > 0 && std::chrono::steady_clock::now() >= fin) {
    p.Termina();
    estado = p.Estado();
  } else {
    estado = p.Espera();
  }
  if (codigo && estado >= 0 && WIFEXITED(estado)) *codigo = WEXITSTATUS(estado);
  return texto;
}

}  // namespace soporte
