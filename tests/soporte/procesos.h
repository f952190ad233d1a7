#pragma once
// The programs and servers the tests start. Each runs in a process group of
// its own, with its input, output and error output on a file of its own or
// /dev/null, never on the test's: ctest reads a test's output through a
// pipe until every process that holds it has ended, so a server that kept
// it would hold the whole run. Each dies with the test however the test
// ends:
// - the object's end (or Termina) kills its group and waits until no
//   process of the group is left;
// - a fatal signal (SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL), SIGTERM,
//   SIGINT, SIGHUP, SIGQUIT, std::terminate or exit in the test process kill
//   every group it started, then the process ends as it would have;
// - a test process killed outright (SIGKILL) takes its children with it:
//   each has SIGKILL as its parent-death signal. A server's own workers end
//   when their master is gone.
// The parent-death signal follows the thread that started the child: start
// them from the test's main thread.
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace soporte {

// How to start a program.
struct Orden {
  // The program (a path, or a name looked up in PATH) and its arguments.
  std::vector<std::string> argumentos;
  // Its working folder; empty: the test's.
  std::string carpeta;
  // The file that takes its output (truncated); empty: /dev/null.
  std::string salida;
  // The file that takes its error output; empty: the same as its output.
  std::string error;
  // "NAME=value": set in its environment over the test's.
  std::vector<std::string> entorno;
  // Descriptors of the test it keeps open; every other one above 2 is
  // closed.
  std::vector<int> conserva;
  // Keeps every descriptor of the test not marked close-on-exec, as a
  // program started by the code under test would (conserva is then moot).
  bool heredaDescriptores = false;
  // A descriptor that takes its output (and its error output unless
  // `error` names a file), in place of `salida`; -1: none.
  int descriptorSalida = -1;
};

// A started program and its process group (the same number as its pid).
class Proceso {
 public:
  Proceso() = default;
  // Starts it; Pid() is -1 when it could not (the program is nowhere, or no
  // fork).
  explicit Proceso(const Orden& orden);
  ~Proceso() { Termina(); }
  Proceso(Proceso&& otro) noexcept;
  Proceso& operator=(Proceso&& otro) noexcept;
  Proceso(const Proceso&) = delete;
  Proceso& operator=(const Proceso&) = delete;

  // Its pid, and its process group's number; -1 when it never started.
  pid_t Pid() const { return pid_; }
  // Whether the program itself still runs (other processes of its group may
  // outlive it until Termina).
  bool Vivo();
  // Waits for the program's own end; its wait status (-1 when it never
  // started).
  int Espera();
  // Its wait status once it has ended; -1 before.
  int Estado() const { return estado_; }
  // Ends the whole group: SIGTERM and up to `graciaMs` for the program to
  // end by itself, then SIGKILL to every process of the group; returns once
  // none is left (or after 20 s). Nothing once done.
  void Termina(int graciaMs = 0);

 private:
  pid_t pid_ = -1;
  bool recogido_ = false;
  int estado_ = -1;
};

// Runs a program to its end. Its exit code; -1 when it could not start or
// was ended by a signal.
int Ejecuta(const Orden& orden);
// Runs a program to its end and returns its output (with its error output
// unless orden.error names a file); in `codigo`, as Ejecuta. A program still
// running after `limiteMs` is killed.
std::string SalidaDe(Orden orden, int* codigo = nullptr, int limiteMs = 120000);

// A fork of the test process that runs test code (no exec): the child dies
// with the test process (SIGKILL as its parent-death signal). As fork().
inline pid_t Bifurca() {
  const pid_t padre = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the signal was set.
    if (getppid() != padre) raise(SIGKILL);
  }
  return pid;
}

// Where a program of that name is in PATH; empty when it is nowhere.
std::string BuscaEnPath(const std::string& programa);

// The process groups this process has started and not yet ended, and their
// end however the process ends. Proceso uses them; a test that starts
// processes some other way registers their groups here.
void RegistraGrupo(pid_t grupo);
void OlvidaGrupo(pid_t grupo);
// SIGKILL to every registered group of this process (not to those of the
// process it was forked from). Safe in a signal handler.
void MataGruposRegistrados();

// The processes (zombies left out) of a process group, as /proc lists them.
std::vector<pid_t> ProcesosDelGrupo(pid_t grupo);
// The processes (zombies left out) whose command line holds `texto`.
std::vector<pid_t> ProcesosQueNombran(const std::string& texto);

}  // namespace soporte
