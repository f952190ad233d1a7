#pragma once
// Servers that misbehave on cue, for the fault tests: an SMTP server that
// follows a script, a go-between to an IMAP server that cuts the line in the
// middle of a mail, and an IMAP server that answers the body of a mail in a
// hostile way.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace pruebas_correo {

inline int Escucha(int& puerto) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  int uno = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(s, 8);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  puerto = ntohs(a.sin_port);
  return s;
}

inline bool EnviaTodo(int s, const std::string& t) {
  std::size_t hecho = 0;
  while (hecho < t.size()) {
    ssize_t n = send(s, t.data() + hecho, t.size() - hecho, MSG_NOSIGNAL);
    if (n <= 0) return false;
    hecho += static_cast<std::size_t>(n);
  }
  return true;
}

// Takes connections until `fin`, each served by `atiende` on a thread of
// its own; returns once every one has been served.
template <typename Atiende>
void AtiendeConexiones(int escucha, const std::atomic<bool>& fin, Atiende atiende) {
  std::vector<std::thread> hilos;
  while (!fin) {
    pollfd p{escucha, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const int c = accept(escucha, nullptr, nullptr);
    if (c >= 0) hilos.emplace_back([&atiende, c] { atiende(c); });
  }
  for (auto& h : hilos) h.join();
}

// An SMTP server that follows a script: the reply to each command verb
// ("GREETING" for the greeting, "." for the end of the mail text). A reply
// "CORTA" closes the connection instead of answering; "CORTA-DATOS" after
// DATA answers 354 and closes once some of the mail text has come; "CALLA"
// never answers and holds the connection open until the server goes.
class SmtpGuion {
 public:
  explicit SmtpGuion(std::map<std::string, std::string> guion) : guion_(std::move(guion)) {
    escucha_ = Escucha(puerto_);
    hilo_ = std::thread([this] { Atiende(); });
  }
  ~SmtpGuion() {
    fin_ = true;
    shutdown(escucha_, SHUT_RDWR);
    close(escucha_);
    hilo_.join();
  }
  int Puerto() const { return puerto_; }

 private:
  std::string Respuesta(const std::string& verbo, const std::string& normal) const {
    auto i = guion_.find(verbo);
    return i == guion_.end() ? normal : i->second;
  }
  void Atiende() {
    pollfd p{escucha_, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return;
    int c = accept(escucha_, nullptr, nullptr);
    if (c < 0) return;
    Dialogo(c);
    close(c);
  }
  // False: the connection is to be closed.
  bool Responde(int c, const std::string& r) {
    if (r == "CALLA") {
      while (!fin_) {
        pollfd p{c, POLLIN, 0};
        poll(&p, 1, 100);
        char trozo[4096];
        if ((p.revents & POLLIN) && recv(c, trozo, sizeof trozo, 0) <= 0) break;
      }
      return false;
    }
    return r != "CORTA" && EnviaTodo(c, r + "\r\n");
  }
  void Dialogo(int c) {
    if (!Responde(c, Respuesta("GREETING", "220 prueba ESMTP"))) return;
    std::string entrada;
    bool datos = false;
    char trozo[4096];
    while (true) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0) return;
      ssize_t n = recv(c, trozo, sizeof trozo, 0);
      if (n <= 0) return;
      entrada.append(trozo, static_cast<std::size_t>(n));
      while (true) {
        if (datos) {
          if (Respuesta("DATA", "") == "CORTA-DATOS") {
            if (entrada.empty()) break;
            return;
          }
          auto fin = entrada.find("\r\n.\r\n");
          if (fin == std::string::npos) break;
          entrada.erase(0, fin + 5);
          datos = false;
          if (!Responde(c, Respuesta(".", "250 tomado"))) return;
          continue;
        }
        auto fin = entrada.find("\r\n");
        if (fin == std::string::npos) break;
        std::string linea = entrada.substr(0, fin);
        entrada.erase(0, fin + 2);
        std::string verbo = linea.substr(0, linea.find_first_of(" :"));
        for (char& ch : verbo) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (verbo == "EHLO" || verbo == "HELO") {
          if (!Responde(c, Respuesta("EHLO", "250 prueba"))) return;
        } else if (verbo == "DATA") {
          std::string r = Respuesta("DATA", "354 adelante");
          if (r == "CORTA-DATOS") r = "354 adelante";
          if (!Responde(c, r)) return;
          datos = r.rfind("354", 0) == 0;
        } else if (verbo == "QUIT") {
          Responde(c, "221 adios");
          return;
        } else if (!Responde(c, Respuesta(verbo, "250 bien"))) {
          return;
        }
      }
    }
  }

  std::map<std::string, std::string> guion_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> fin_{false};
  std::thread hilo_;
};

// A go-between to an IMAP server that cuts both connections once the
// server has sent `bytes` bytes of its answer to a FETCH of a mail's body.
class CorteImap {
 public:
  CorteImap(int destino, std::size_t bytes) : destino_(destino), bytes_(bytes) {
    escucha_ = Escucha(puerto_);
    hilo_ = std::thread([this] { Atiende(); });
  }
  ~CorteImap() {
    fin_ = true;
    hilo_.join();
    close(escucha_);
  }
  int Puerto() const { return puerto_; }
  bool Cortado() const { return cortado_; }

 private:
  void Atiende() {
    AtiendeConexiones(escucha_, fin_, [this](int c) { Pasa(c); });
  }
  void Pasa(int c) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(destino_));
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(c);
      close(s);
      return;
    }
    bool pedido = false;
    std::size_t enviados = 0;
    char trozo[4096];
    while (!fin_) {
      pollfd p[2] = {{c, POLLIN, 0}, {s, POLLIN, 0}};
      if (poll(p, 2, 100) <= 0) continue;
      if (p[0].revents) {
        ssize_t n = recv(c, trozo, sizeof trozo, 0);
        if (n <= 0) break;
        if (std::string(trozo, static_cast<std::size_t>(n)).find("BODY.PEEK[]") != std::string::npos) pedido = true;
        if (!EnviaTodo(s, std::string(trozo, static_cast<std::size_t>(n)))) break;
      }
      if (p[1].revents) {
        ssize_t n = recv(s, trozo, sizeof trozo, 0);
        if (n <= 0) break;
        std::size_t m = static_cast<std::size_t>(n);
        if (pedido) {
          m = std::min(m, bytes_ - enviados);
          enviados += m;
        }
        if (!EnviaTodo(c, std::string(trozo, m))) break;
        if (pedido && enviados >= bytes_) {
          cortado_ = true;
          break;
        }
      }
    }
    close(c);
    close(s);
  }

  int destino_;
  std::size_t bytes_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> fin_{false};
  std::atomic<bool> cortado_{false};
  std::thread hilo_;
};

// How ImapGuion answers the FETCH of a mail's body.
enum class ConductaImap {
  Bien,           // the mail, as any server
  Goteo,          // a literal announced, then a byte of it every 300 ms, for ever
  LiteralSinFin,  // a literal of 999999999999 bytes, sent as fast as taken
  Avalancha,      // `cuantos` FETCH responses with a literal of `tamano` bytes, then the mail
  Lineas,         // `cuantos` untagged OK lines of `tamano` bytes, then the mail
  LineasFetch,    // `cuantos` FETCH responses of `tamano` bytes of flags, then the mail
};

// An IMAP server with unread mails (UID 7, 8, ...) that any login opens. It
// greets, answers CAPABILITY, LOGIN, SELECT, UID SEARCH and the FETCH of the
// mail's size as a server does, and the FETCH of its body as the conduct
// in force says. Each connection has a thread of its own; every one stops
// once its client is gone or the server is destroyed.
class ImapGuion {
 public:
  // The mail of each UID (they differ in their Message-Id).
  static std::string Correo(int uid) {
    return "From: qq1abc@example.org\r\nTo: concurso@example.org\r\nSubject: LISTA QQ1ABC\r\n"
           "Date: Sat, 14 Mar 2026 10:00:00 +0000\r\nMessage-Id: <" +
           std::to_string(uid) + "@prueba>\r\n\r\nHola.\r\n";
  }

  explicit ImapGuion(ConductaImap conducta, std::size_t cuantos = 20, std::size_t tamano = 8u << 20)
      : conducta_(conducta), cuantos_(cuantos), tamano_(tamano) {
    escucha_ = Escucha(puerto_);
    hilo_ = std::thread([this] { Atiende(); });
  }
  ~ImapGuion() {
    fin_ = true;
    shutdown(escucha_, SHUT_RDWR);
    hilo_.join();
    close(escucha_);
  }
  ImapGuion(const ImapGuion&) = delete;
  ImapGuion& operator=(const ImapGuion&) = delete;
  int Puerto() const { return puerto_; }
  // For the connections that come next.
  void Conducta(ConductaImap c) { conducta_ = c; }
  // Unread mails: UIDs 7, 8, ... (one unless told).
  void Correos(int n) { correos_ = n; }
  // Bytes of the answers to body FETCHes that went out, of every connection.
  std::size_t Enviados() const { return enviados_; }

 private:
  void Atiende() {
    AtiendeConexiones(escucha_, fin_, [this](int c) {
      Dialogo(c);
      shutdown(c, SHUT_RDWR);
      close(c);
    });
  }

  // Sends it all unless the client is gone or the server stops; never
  // blocks longer than 100 ms at a time.
  bool Envia(int c, const char* datos, std::size_t n) {
    std::size_t hecho = 0;
    while (hecho < n) {
      if (fin_) return false;
      pollfd p{c, POLLOUT, 0};
      const int r = poll(&p, 1, 100);
      if (r < 0) return false;
      if (r == 0) continue;
      if (p.revents & (POLLERR | POLLHUP)) return false;
      ssize_t k = send(c, datos + hecho, n - hecho, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (k < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (k <= 0) return false;
      hecho += static_cast<std::size_t>(k);
    }
    return true;
  }
  bool Envia(int c, const std::string& t) { return Envia(c, t.data(), t.size()); }
  // n bytes of filler, from one small block.
  bool Relleno(int c, unsigned long long n) {
    static const std::string kBloque(64 * 1024, 'x');
    while (n > 0) {
      const std::size_t k = static_cast<std::size_t>(std::min<unsigned long long>(n, kBloque.size()));
      if (!Envia(c, kBloque.data(), k)) return false;
      enviados_ += k;
      n -= k;
    }
    return true;
  }

  // The next command line; false when the client is gone or the server stops.
  bool Linea(int c, std::string& entrada, std::string& linea) {
    for (;;) {
      auto fin = entrada.find("\r\n");
      if (fin != std::string::npos) {
        linea = entrada.substr(0, fin);
        entrada.erase(0, fin + 2);
        return true;
      }
      if (fin_) return false;
      pollfd p{c, POLLIN, 0};
      const int r = poll(&p, 1, 100);
      if (r < 0) return false;
      if (r == 0) continue;
      char trozo[4096];
      ssize_t n = recv(c, trozo, sizeof trozo, 0);
      if (n <= 0) return false;
      entrada.append(trozo, static_cast<std::size_t>(n));
    }
  }

  bool Cuerpo(int c, const std::string& etiqueta, const std::string& uid) {
    const std::string correo = Correo(std::stoi(uid));
    const std::string bien =
        "* 1 FETCH (UID " + uid + " BODY[] {" + std::to_string(correo.size()) + "}\r\n" + correo + ")\r\n";
    switch (conducta_.load()) {
      case ConductaImap::Bien: break;
      case ConductaImap::Goteo:
        if (!Envia(c, "* 1 FETCH (UID " + uid + " BODY[] {1000000}\r\n")) return false;
        for (;;) {
          for (int i = 0; i < 3; ++i) {
            if (fin_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
          if (!Relleno(c, 1)) return false;
        }
      case ConductaImap::LiteralSinFin:
        return Envia(c, "* 1 FETCH (UID " + uid + " BODY[] {999999999999}\r\n") && Relleno(c, 999999999999ull);
      case ConductaImap::Avalancha:
        for (std::size_t i = 0; i < cuantos_; ++i)
          if (!Envia(c, "* 1 FETCH (UID " + uid + " BODY[] {" + std::to_string(tamano_) + "}\r\n") ||
              !Relleno(c, tamano_) || !Envia(c, ")\r\n"))
            return false;
        break;
      case ConductaImap::Lineas:
      case ConductaImap::LineasFetch: {
        const bool fetch = conducta_ == ConductaImap::LineasFetch;
        const std::string una = (fetch ? "* 1 FETCH (UID " + uid + " FLAGS (" : std::string("* OK ")) +
                                std::string(tamano_, 'x') + (fetch ? "))\r\n" : "\r\n");
        // Short lines go out many at a time.
        std::string lote;
        for (std::size_t i = 0; i < cuantos_; ++i) {
          lote += una;
          if (lote.size() >= 256 * 1024 || i + 1 == cuantos_) {
            if (!Envia(c, lote)) return false;
            enviados_ += lote.size();
            lote.clear();
          }
        }
        break;
      }
    }
    return Envia(c, bien + etiqueta + " OK hecho\r\n");
  }

  void Dialogo(int c) {
    if (!Envia(c, "* OK [CAPABILITY IMAP4rev1] prueba\r\n")) return;
    std::string entrada, linea;
    while (Linea(c, entrada, linea)) {
      const std::string etiqueta = linea.substr(0, linea.find(' '));
      std::string orden = linea.substr(std::min(linea.size(), etiqueta.size() + 1));
      for (char& ch : orden) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      std::string r;
      if (orden.rfind("CAPABILITY", 0) == 0) {
        r = "* CAPABILITY IMAP4rev1 UIDPLUS\r\n";
      } else if (orden.rfind("SELECT", 0) == 0) {
        r = "* 1 EXISTS\r\n* 0 RECENT\r\n* OK [UIDVALIDITY 1] UIDs\r\n";
      } else if (orden.rfind("UID SEARCH", 0) == 0) {
        r = "* SEARCH";
        for (int i = 0; i < correos_; ++i) r += " " + std::to_string(7 + i);
        r += "\r\n";
      } else if (orden.rfind("UID FETCH ", 0) == 0) {
        const std::string uid = orden.substr(10, orden.find(' ', 10) - 10);
        const std::string que = orden.substr(std::min(orden.size(), 11 + uid.size()));
        if (que.rfind("(RFC822.SIZE", 0) == 0) {
          r = "* 1 FETCH (UID " + uid + " RFC822.SIZE " + std::to_string(Correo(std::stoi(uid)).size()) +
              " INTERNALDATE \"14-Mar-2026 10:00:05 +0000\")\r\n";
        } else if (que.rfind("(BODY.PEEK[HEADER]", 0) == 0) {
          // The header alone, always as a well-behaved server gives it.
          const std::string correo = Correo(std::stoi(uid));
          const std::string cabecera = correo.substr(0, correo.find("\r\n\r\n") + 4);
          r = "* 1 FETCH (UID " + uid + " BODY[HEADER]<0> {" + std::to_string(cabecera.size()) + "}\r\n" + cabecera +
              ")\r\n";
        } else if (que.rfind("(BODY.PEEK[]", 0) == 0) {
          if (!Cuerpo(c, etiqueta, uid)) return;
          continue;
        }
      } else if (orden.rfind("LOGOUT", 0) == 0) {
        Envia(c, "* BYE adios\r\n" + etiqueta + " OK adios\r\n");
        return;
      }
      if (!Envia(c, r + etiqueta + " OK hecho\r\n")) return;
    }
  }

  std::atomic<ConductaImap> conducta_;
  std::atomic<int> correos_{1};
  std::size_t cuantos_, tamano_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> fin_{false};
  std::atomic<std::size_t> enviados_{0};
  std::thread hilo_;
};

}  // namespace pruebas_correo
