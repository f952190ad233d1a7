#pragma once
// An SMTP sink that refuses on cue (tests/datos/mail/sumidero_smtp.py), for
// the tests of the answers that cannot be sent: the way out down while a
// file exists, or one recipient refused a number of times. It runs in its
// own process group, dies with the test's process (parent-death signal) and
// writes its output to a file of its own; the object's end stops it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace pruebas_sumidero {

inline const std::string kGuion = std::string(TROVALIS_DATOS_PRUEBA) + "/mail/sumidero_smtp.py";

class SumideroSmtp {
 public:
  // buzon: the Maildir that takes the mails; the options as the script
  // takes them ("--cerrado FILE", "--rechaza TEXT:N").
  SumideroSmtp(std::string buzon, std::vector<std::string> opciones)
      : buzon_(std::move(buzon)), opciones_(std::move(opciones)) {}
  ~SumideroSmtp() { Para(); }
  SumideroSmtp(const SumideroSmtp&) = delete;
  SumideroSmtp& operator=(const SumideroSmtp&) = delete;

  // Starts it on a free port of 127.0.0.1; false when it does not listen
  // within 20 s.
  bool Arranca() {
    puerto_ = PuertoLibre();
    const std::string puerto = std::to_string(puerto_);
    const std::string registro = buzon_ + ".log";
    const pid_t padre = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != padre) _exit(0);
      const int nulo = open("/dev/null", O_RDONLY);
      const int salida = open(registro.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (nulo >= 0) dup2(nulo, STDIN_FILENO);
      if (salida >= 0) {
        dup2(salida, STDOUT_FILENO);
        dup2(salida, STDERR_FILENO);
      }
      std::vector<std::string> args = {"/usr/bin/python3", kGuion, puerto, buzon_};
      args.insert(args.end(), opciones_.begin(), opciones_.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (pid_ < 0) return false;
    setpgid(pid_, pid_);
    for (int i = 0; i < 400; ++i) {
      if (Escucha()) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Para() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  int Puerto() const { return puerto_; }
  const std::string& Buzon() const { return buzon_; }

 private:
  static int PuertoLibre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
  }
  bool Escucha() const {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(puerto_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool si = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return si;
  }

  std::string buzon_;
  std::vector<std::string> opciones_;
  int puerto_ = 0;
  pid_t pid_ = -1;
};

}  // namespace pruebas_sumidero
