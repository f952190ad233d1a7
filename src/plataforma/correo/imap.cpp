// An IMAP mailbox as the incoming store. libcurl opens the connection, speaks
// TLS (imaps://, or STARTTLS on imap://) and logs in with the credentials of
// the user's netrc; the few commands after the login are written here,
// because libcurl's own fetch sets \Seen (it asks for BODY[], never
// BODY.PEEK[]) and its custom commands drop literals.
#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/url.h"

namespace plataforma::correo {

namespace {

// A literal longer than this is skipped (a server may give a mail larger
// than the RFC822.SIZE it announced).
constexpr std::size_t kTamanoMaximo = kTamanoMaximoCorreo;

// One untagged response: its text with every literal "{n}" left in place, and
// the literals' bytes in order.
struct Respuesta {
  std::string texto;
  std::vector<std::string> literales;
};

bool EmpiezaSinCaso(std::string_view s, std::string_view prefijo) {
  if (s.size() < prefijo.size()) return false;
  for (std::size_t i = 0; i < prefijo.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefijo[i])))
      return false;
  return true;
}

std::string Mayus(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// An IMAP quoted string.
std::string Entrecomilla(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

// INTERNALDATE "10-Dec-2026 16:06:32 +0100" as an instant.
bool LeeFechaInterna(const std::string& s, std::time_t& t) {
  static constexpr const char* kMeses[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  int dia, anio, h, mi, se;
  char mes[4] = {}, signo = '+';
  int zona = 0;
  std::string d = s;
  for (char& c : d)
    if (c == '-') c = ' ';
  if (std::sscanf(d.c_str(), " %d %3s %d %d:%d:%d %c%4d", &dia, mes, &anio, &h, &mi, &se, &signo, &zona) != 8)
    return false;
  int m = -1;
  for (int i = 0; i < 12; ++i)
    if (Mayus(mes) == kMeses[i]) m = i;
  if (m < 0) return false;
  std::tm tm{};
  tm.tm_year = anio - 1900;
  tm.tm_mon = m;
  tm.tm_mday = dia;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  t = timegm(&tm);
  long desfase = (zona / 100) * 3600L + (zona % 100) * 60L;
  t -= (signo == '-' ? -desfase : desfase);
  return true;
}

// The kind of an untagged response: the word after "* ", or after "* n "
// ("* 3 FETCH (...)", "* SEARCH 1 2", "* 4 EXISTS").
std::string TipoRespuesta(std::string_view texto) {
  std::size_t p = 2;
  auto palabra = [&] {
    const std::size_t fin = std::min(texto.find_first_of(" ([", p), texto.size());
    std::string_view w = texto.substr(p, fin - p);
    p = fin + 1;
    return w;
  };
  std::string_view w = palabra();
  if (!w.empty() && w.find_first_not_of("0123456789") == std::string_view::npos && p < texto.size()) w = palabra();
  return Mayus(std::string(w));
}

// The name of a command as its errors tell it: "UID FETCH", "SELECT".
std::string NombreOrden(const std::string& orden) {
  const std::size_t fin = orden.find(' ', EmpiezaSinCaso(orden, "UID ") ? 4 : 0);
  return orden.substr(0, fin);
}

class ConexionImap {
 public:
  using Reloj = std::chrono::steady_clock;

  explicit ConexionImap(OpcionesCorreo o) : opciones_(std::move(o)) {}
  ~ConexionImap() { Cierra(); }

  bool Conecta(const UrlCorreo& url, ErrorCorreo& error) {
    Cierra();
    curl_ = curl_easy_init();
    if (!curl_) {
      error = {kCorreoFalloInicioSesion, "No se puede iniciar libcurl"};
      return false;
    }
    curl_easy_setopt(curl_, CURLOPT_URL, url.Base().c_str());
    curl_easy_setopt(curl_, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(url.SoloLocal() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl_, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opciones_.esperaConexion.count()));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS,
                     static_cast<long>((opciones_.esperaConexion + opciones_.esperaRespuesta).count()));
    char detalle[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, detalle);
    CURLcode r = curl_easy_perform(curl_);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    if (r != CURLE_OK) {
      error = {kCorreoFalloInicioSesion, "No se puede entrar en el buzón " + url.servidor + ": " +
                                             (detalle[0] ? detalle : curl_easy_strerror(r))};
      Cierra();
      return false;
    }
    curl_socket_t s = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl_, CURLINFO_ACTIVESOCKET, &s) != CURLE_OK || s == CURL_SOCKET_BAD) {
      error = {kCorreoFalloInicioSesion, "No se puede entrar en el buzón " + url.servidor};
      Cierra();
      return false;
    }
    socket_ = s;
    return true;
  }

  bool Abierta() const { return curl_ != nullptr; }

  void Cierra() {
    if (curl_) curl_easy_cleanup(curl_);
    curl_ = nullptr;
    socket_ = CURL_SOCKET_BAD;
    std::string().swap(bufer_);
    inicio_ = 0;
  }

  // Sends one command and reads until its tagged reply, within the command's
  // deadline (OpcionesCorreo::plazoOrden, or `plazo`). Of the untagged
  // responses only those of kind `tipo` (TipoRespuesta; none when null) are
  // kept; every other one, literals and all, is read past as it arrives.
  // What is kept never passes kMaximoGuardado. False on a broken connection,
  // a deadline passed or too much kept (the connection is then closed), or
  // on a reply other than OK.
  bool Orden(const std::string& orden, const char* tipo, std::vector<Respuesta>& respuestas, ErrorCorreo& error,
             std::optional<std::chrono::milliseconds> plazo = std::nullopt) {
    respuestas.clear();
    if (!curl_) {
      error = {kCorreoFalloGeneral, "La conexión con el buzón está cerrada", true};
      return false;
    }
    nombre_ = NombreOrden(orden);
    limite_ = Reloj::now() + plazo.value_or(opciones_.plazoOrden);
    contadosEnPlazo_ = 0;
    guardados_ = 0;
    vencida_ = excedida_ = false;
    motivo_.clear();
    std::string etiqueta = "T" + std::to_string(++etiqueta_);
    std::string linea = etiqueta + " " + orden + "\r\n";
    if (!Envia(linea)) return Roto(error);
    for (;;) {
      std::string texto;
      if (!LeeLinea(texto)) return Roto(error);
      if (texto.size() > etiqueta.size() && texto.compare(0, etiqueta.size() + 1, etiqueta + " ") == 0) {
        std::string estado = texto.substr(etiqueta.size() + 1);
        if (EmpiezaSinCaso(estado, "OK")) return true;
        error = {kCorreoFalloGeneral, "El buzón rechaza la orden " + nombre_ + ": " + estado};
        return false;
      }
      if (texto.rfind("* ", 0) != 0) continue;  // a continuation request: none expected
      const bool guarda = tipo && TipoRespuesta(texto) == tipo;
      Respuesta r;
      if (!CompletaRespuesta(std::move(texto), guarda ? &r : nullptr)) return Roto(error);
      if (!guarda) continue;
      // The list's own slack counts too (it may grow to twice its length).
      if (!Guarda(2 * sizeof(Respuesta))) return Roto(error);
      respuestas.push_back(std::move(r));
    }
  }

  // What one command may keep: one whole mail and its header, with room
  // for the texts of its responses.
  static constexpr std::size_t kMaximoGuardado = kTamanoMaximoCorreo + 2 * kMaximoBytesCabeceras;

 private:
  bool Roto(ErrorCorreo& error) {
    if (vencida_)
      error = {kCorreoFalloGeneral,
               "El buzón no ha respondido a tiempo a la orden " + nombre_ + "; se cierra la conexión", true};
    else if (excedida_)
      error = {
          kCorreoFalloGeneral,
          "El buzón envía a la orden " + nombre_ + " más datos de los que caben en un correo; se cierra la conexión",
          true};
    else
      error = {kCorreoFalloGeneral, "Se ha perdido la conexión con el buzón" + (motivo_.empty() ? "" : ": " + motivo_),
               true};
    Cierra();
    return false;
  }

  // Counts `n` more bytes kept by the command; false past kMaximoGuardado.
  bool Guarda(std::size_t n) {
    if (n > kMaximoGuardado - guardados_) {
      excedida_ = true;
      return false;
    }
    guardados_ += n;
    return true;
  }

  // A literal of n bytes announced: the deadline grows by the time it takes
  // at the floor rate, for the first kTamanoMaximoCorreo bytes of all the
  // command's literals.
  void AmpliaPlazo(unsigned long long n) {
    const std::size_t cuenta =
        static_cast<std::size_t>(std::min<unsigned long long>(n, kTamanoMaximo - contadosEnPlazo_));
    contadosEnPlazo_ += cuenta;
    const unsigned long long ritmo = std::max<std::size_t>(opciones_.ritmoMinimo, 1);
    limite_ += std::chrono::milliseconds(cuenta * 1000ull / ritmo);
  }

  // Waits for the socket within the silence timeout and the deadline.
  bool Espera(short eventos) {
    for (;;) {
      const auto resta = std::chrono::ceil<std::chrono::milliseconds>(limite_ - Reloj::now());
      if (resta.count() <= 0) {
        vencida_ = true;
        return false;
      }
      pollfd p{static_cast<int>(socket_), eventos, 0};
      const int r = poll(&p, 1, static_cast<int>(std::min(resta, opciones_.esperaRespuesta).count()));
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) {
        if (Reloj::now() >= limite_)
          vencida_ = true;
        else
          motivo_ = "el servidor no responde";
      }
      return r > 0;
    }
  }

  bool Envia(const std::string& datos) {
    std::size_t hecho = 0;
    while (hecho < datos.size()) {
      std::size_t n = 0;
      CURLcode r = curl_easy_send(curl_, datos.data() + hecho, datos.size() - hecho, &n);
      if (r == CURLE_AGAIN) {
        if (!Espera(POLLOUT)) return false;
        continue;
      }
      if (r != CURLE_OK) {
        motivo_ = curl_easy_strerror(r);
        return false;
      }
      hecho += n;
    }
    return true;
  }

  std::size_t Pendientes() const { return bufer_.size() - inicio_; }

  // Reads more bytes into the buffer. A server that keeps talking is cut
  // off at the deadline all the same.
  bool Recibe() {
    // What was taken goes; the rest moves to the front once it is little.
    if (inicio_ == bufer_.size()) {
      bufer_.clear();
      inicio_ = 0;
    } else if (inicio_ >= Pendientes()) {
      bufer_.erase(0, inicio_);
      inicio_ = 0;
    }
    char trozo[65536];
    for (;;) {
      if (Reloj::now() >= limite_) {
        vencida_ = true;
        return false;
      }
      std::size_t n = 0;
      CURLcode r = curl_easy_recv(curl_, trozo, sizeof trozo, &n);
      if (r == CURLE_AGAIN) {
        if (!Espera(POLLIN)) return false;
        continue;
      }
      if (r != CURLE_OK) {
        motivo_ = curl_easy_strerror(r);
        return false;
      }
      if (n == 0) {
        motivo_ = "el servidor ha cerrado la conexión";
        return false;
      }
      bufer_.append(trozo, n);
      return true;
    }
  }

  bool LeeLinea(std::string& linea) {
    std::size_t desde = inicio_;
    for (;;) {
      auto p = bufer_.find("\r\n", desde);
      if (p != std::string::npos) {
        linea.assign(bufer_, inicio_, p - inicio_);
        inicio_ = p + 2;
        return true;
      }
      if (Pendientes() > kMaximoLinea) {
        motivo_ = "respuesta demasiado larga";
        return false;
      }
      const std::size_t leidos = Pendientes();
      if (!Recibe()) return false;
      desde = inicio_ + (leidos ? leidos - 1 : 0);
    }
  }

  // Takes the next n bytes: into `datos` when given (reserved once, never
  // regrown), else read past.
  bool LeeBytes(unsigned long long n, std::string* datos) {
    if (datos) {
      datos->clear();
      datos->reserve(static_cast<std::size_t>(n));
    }
    while (n > 0) {
      if (Pendientes() == 0 && !Recibe()) return false;
      const std::size_t k = static_cast<std::size_t>(std::min<unsigned long long>(n, Pendientes()));
      if (datos) datos->append(bufer_, inicio_, k);
      inicio_ += k;
      n -= k;
    }
    return true;
  }

  // Follows the literals of a response line to its end; into `r` when given,
  // else read past. A literal over kTamanoMaximo is read past and the text
  // marked DEMASIADO-GRANDE.
  bool CompletaRespuesta(std::string linea, Respuesta* r) {
    for (;;) {
      if (r) {
        if (!Guarda(linea.size())) return false;
        r->texto += linea;
      }
      if (linea.empty() || linea.back() != '}') return true;
      auto abre = linea.rfind('{');
      if (abre == std::string::npos) return true;
      std::string cifra = linea.substr(abre + 1, linea.size() - abre - 2);
      if (!cifra.empty() && cifra.back() == '+') cifra.pop_back();
      if (cifra.empty() || cifra.find_first_not_of("0123456789") != std::string::npos) return true;
      if (cifra.size() > 18) {
        motivo_ = "literal de tamaño imposible";
        return false;
      }
      const unsigned long long n = std::stoull(cifra);
      AmpliaPlazo(n);
      if (!r || n > kTamanoMaximo) {
        if (!LeeBytes(n, nullptr)) return false;
        if (r) {
          r->literales.emplace_back();
          r->texto += " DEMASIADO-GRANDE";
        }
      } else {
        // Counted before it is held.
        if (!Guarda(static_cast<std::size_t>(n) + sizeof(std::string))) return false;
        std::string datos;
        if (!LeeBytes(n, &datos)) return false;
        r->literales.push_back(std::move(datos));
      }
      if (!LeeLinea(linea)) return false;
    }
  }

  static constexpr std::size_t kMaximoLinea = 1024 * 1024;

  OpcionesCorreo opciones_;
  CURL* curl_ = nullptr;
  curl_socket_t socket_ = CURL_SOCKET_BAD;
  std::string bufer_;  // bytes received; those before inicio_ are taken
  std::size_t inicio_ = 0;
  std::string motivo_;
  unsigned etiqueta_ = 0;
  // The command in hand.
  std::string nombre_;
  Reloj::time_point limite_{};
  std::size_t contadosEnPlazo_ = 0;  // literal bytes that lengthened the deadline
  std::size_t guardados_ = 0;        // bytes kept
  bool vencida_ = false;             // past the deadline
  bool excedida_ = false;            // more kept than kMaximoGuardado
};

// The words of an untagged response after "* " (atoms and parenthesised
// lists, as far as a capability or search response needs).
std::vector<std::string> Palabras(const std::string& texto) {
  std::vector<std::string> v;
  std::string actual;
  for (char c : texto) {
    if (c == ' ' || c == '(' || c == ')') {
      if (!actual.empty()) v.push_back(actual);
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) v.push_back(actual);
  return v;
}

class AlmacenImap final : public AlmacenCorreo {
 public:
  AlmacenImap(std::string url, OpcionesCorreo o) : texto_(std::move(url)), opciones_(o), conexion_(o) {}

  // Also after a dropped connection: everything starts afresh.
  bool Abrir(ErrorCorreo& error) override {
    capacidades_.clear();
    papelera_.clear();
    buscadaPapelera_ = false;
    carpetaRechazados_.clear();
    if (!LeeUrlCorreo(texto_, url_, error)) return false;
    if (!conexion_.Conecta(url_, error)) return false;
    std::vector<Respuesta> rs;
    if (!conexion_.Orden("CAPABILITY", "CAPABILITY", rs, error)) return Fallo(error);
    for (auto& r : rs) {
      auto p = Palabras(r.texto);
      if (p.size() >= 2 && Mayus(p[1]) == "CAPABILITY")
        for (auto& c : p) capacidades_.push_back(Mayus(c));
    }
    if (!conexion_.Orden("SELECT " + Entrecomilla(url_.buzon), nullptr, rs, error)) return Fallo(error);
    return true;
  }

  void Cerrar() override {
    if (conexion_.Abierta()) {
      std::vector<Respuesta> rs;
      ErrorCorreo e;
      // A polite goodbye, never a long wait.
      conexion_.Orden("LOGOUT", nullptr, rs, e, std::min(opciones_.plazoOrden, opciones_.esperaRespuesta));
    }
    conexion_.Cierra();
  }

  bool NoLeidos(std::vector<std::string>& ids, ErrorCorreo& error) override {
    std::vector<Respuesta> rs;
    if (!conexion_.Orden("UID SEARCH UNSEEN UNDELETED", "SEARCH", rs, error)) return false;
    ids.clear();
    std::vector<unsigned long> uids;
    for (auto& r : rs) {
      auto p = Palabras(r.texto);
      if (p.size() < 2 || Mayus(p[1]) != "SEARCH") continue;
      for (std::size_t i = 2; i < p.size(); ++i)
        if (p[i].find_first_not_of("0123456789") == std::string::npos && p[i].size() < 11)
          uids.push_back(std::stoul(p[i]));
    }
    std::sort(uids.begin(), uids.end());
    for (auto u : uids) ids.push_back(std::to_string(u));
    return true;
  }

  bool Leer(const std::string& id, std::string& bytes, std::time_t& recibido, ErrorCorreo& error) override {
    // Its size and arrival first: a mail over the limit is read no further
    // than the start of its header.
    std::vector<Respuesta> rs;
    if (!conexion_.Orden("UID FETCH " + id + " (RFC822.SIZE INTERNALDATE)", "FETCH", rs, error)) return false;
    Respuesta* r = RespuestaDe(rs, id, "RFC822.SIZE");
    if (!r) return NoEsta(error);
    const std::string mayus = Mayus(r->texto);
    recibido = 0;
    auto f = mayus.find("INTERNALDATE \"");
    if (f != std::string::npos) {
      auto fin = r->texto.find('"', f + 14);
      if (fin != std::string::npos) LeeFechaInterna(r->texto.substr(f + 14, fin - f - 14), recibido);
    }
    unsigned long long tamano = 0;
    if (auto t = mayus.find("RFC822.SIZE "); t != std::string::npos)
      tamano = std::strtoull(mayus.c_str() + t + 12, nullptr, 10);
    const bool grande = tamano > kTamanoMaximoCorreo;
    bool cortada = false;
    if (!PideParte(id, grande ? ParteCabecera() : "BODY.PEEK[]", bytes, cortada, error)) return false;
    if (grande || cortada) {
      error = {kCorreoMensajeDemasiadoGrande, "El correo pasa de 64 MB"};
      return false;
    }
    return true;
  }

  bool LeerCabecera(const std::string& id, std::string& bytes, ErrorCorreo& error) override {
    bool cortada = false;
    return PideParte(id, ParteCabecera(), bytes, cortada, error);
  }

  bool Apartar(const std::string& id, ErrorCorreo& error) override {
    std::vector<Respuesta> rs;
    if (carpetaRechazados_.empty()) {
      // Under the personal namespace ("INBOX." on some servers). CREATE is
      // refused when the mailbox exists already; a real failure shows in the
      // move.
      carpetaRechazados_ = PrefijoPersonal() + kCarpetaRechazados;
      ErrorCorreo e;
      conexion_.Orden("CREATE " + Entrecomilla(carpetaRechazados_), nullptr, rs, e);
    }
    const std::string carpeta = Entrecomilla(carpetaRechazados_);
    if (Tiene("MOVE")) return conexion_.Orden("UID MOVE " + id + " " + carpeta, nullptr, rs, error);
    if (!conexion_.Orden("UID COPY " + id + " " + carpeta, nullptr, rs, error)) return false;
    if (!conexion_.Orden("UID STORE " + id + " +FLAGS.SILENT (\\Deleted)", nullptr, rs, error)) return false;
    return conexion_.Orden(Tiene("UIDPLUS") ? "UID EXPUNGE " + id : "EXPUNGE", nullptr, rs, error);
  }

  bool Borrar(const std::string& id, ErrorCorreo& error) override {
    std::vector<Respuesta> rs;
    if (Tiene("MOVE")) {
      if (papelera_.empty() && !buscadaPapelera_) BuscaPapelera();
      if (!papelera_.empty())
        return conexion_.Orden("UID MOVE " + id + " " + Entrecomilla(papelera_), nullptr, rs, error);
    }
    if (!conexion_.Orden("UID STORE " + id + " +FLAGS.SILENT (\\Deleted)", nullptr, rs, error)) return false;
    return conexion_.Orden(Tiene("UIDPLUS") ? "UID EXPUNGE " + id : "EXPUNGE", nullptr, rs, error);
  }

 private:
  // The FETCH response for this UID that holds `con` (a server may add
  // others, and flag updates).
  static Respuesta* RespuestaDe(std::vector<Respuesta>& rs, const std::string& id, const char* con) {
    for (auto& r : rs) {
      auto p = Palabras(r.texto);
      if (p.size() < 3 || Mayus(p[2]) != "FETCH") continue;
      std::string mayus = Mayus(r.texto);
      auto u = mayus.find("UID ");
      if (u == std::string::npos ||
          (mayus.compare(u + 4, id.size() + 1, id + " ") != 0 && mayus.compare(u + 4, id.size() + 1, id + ")") != 0))
        continue;
      if (mayus.find(con) != std::string::npos) return &r;
    }
    return nullptr;
  }

  // The start of a mail's header, as much as a mail may have.
  static std::string ParteCabecera() { return "BODY.PEEK[HEADER]<0." + std::to_string(kMaximoBytesCabeceras) + ">"; }

  // Fetches one part of the mail (`parte`, a BODY.PEEK[...] item) into
  // `bytes`; `cortada` when it was over the size held and read past.
  bool PideParte(const std::string& id, const std::string& parte, std::string& bytes, bool& cortada,
                 ErrorCorreo& error) {
    std::vector<Respuesta> rs;
    if (!conexion_.Orden("UID FETCH " + id + " (" + parte + ")", "FETCH", rs, error)) return false;
    Respuesta* r = RespuestaDe(rs, id, "BODY[");
    if (!r || r->literales.empty()) return NoEsta(error);
    cortada = Mayus(r->texto).find("DEMASIADO-GRANDE") != std::string::npos;
    // The literal of the part is the last one of the response.
    bytes = std::move(r->literales.back());
    return true;
  }

  static bool NoEsta(ErrorCorreo& error) {
    error = {kCorreoMensajeNoValido, "El correo ya no está en el buzón"};
    return false;
  }

  // The prefix of the server's personal namespace (RFC 2342); empty when
  // it has none or does not tell.
  std::string PrefijoPersonal() {
    if (!Tiene("NAMESPACE")) return {};
    std::vector<Respuesta> rs;
    ErrorCorreo e;
    if (!conexion_.Orden("NAMESPACE", "NAMESPACE", rs, e)) return {};
    for (auto& r : rs) {
      constexpr std::string_view kInicio = "* NAMESPACE ((\"";
      if (!EmpiezaSinCaso(r.texto, kInicio)) continue;
      const auto fin = r.texto.find('"', kInicio.size());
      if (fin != std::string::npos) return r.texto.substr(kInicio.size(), fin - kInicio.size());
    }
    return {};
  }

  bool Fallo(ErrorCorreo& error) {
    error.numero = kCorreoFalloInicioSesion;
    conexion_.Cierra();
    return false;
  }

  bool Tiene(const char* capacidad) const {
    return std::find(capacidades_.begin(), capacidades_.end(), std::string(capacidad)) != capacidades_.end();
  }

  // The trash: the mailbox marked \Trash, else one named Trash.
  void BuscaPapelera() {
    buscadaPapelera_ = true;
    std::vector<Respuesta> rs;
    ErrorCorreo e;
    if (!conexion_.Orden("LIST \"\" \"*\"", "LIST", rs, e)) return;
    std::string porNombre;
    for (auto& r : rs) {
      if (!EmpiezaSinCaso(r.texto, "* LIST ")) continue;
      auto cierra = r.texto.find(')');
      if (cierra == std::string::npos) continue;
      std::string atributos = Mayus(r.texto.substr(7, cierra - 7));
      std::string nombre;
      if (!r.literales.empty()) {
        nombre = r.literales.back();
      } else {
        std::string resto = r.texto.substr(cierra + 1);
        // resto: ' "/" name' or ' NIL name'
        auto p = resto.find_first_not_of(' ');
        if (p == std::string::npos) continue;
        if (resto[p] == '"') {
          auto q = resto.find('"', p + 1);
          if (resto[p + 1] == '\\') q = resto.find('"', p + 3);
          p = q + 1;
        } else {
          p = resto.find(' ', p);
        }
        if (p == std::string::npos) continue;
        nombre = resto.substr(p);
        auto inicio = nombre.find_first_not_of(' ');
        nombre = inicio == std::string::npos ? "" : nombre.substr(inicio);
        if (nombre.size() >= 2 && nombre.front() == '"' && nombre.back() == '"') {
          std::string s;
          for (std::size_t i = 1; i + 1 < nombre.size(); ++i) {
            if (nombre[i] == '\\' && i + 2 < nombre.size()) ++i;
            s += nombre[i];
          }
          nombre = s;
        }
      }
      if (nombre.empty()) continue;
      if (atributos.find("\\TRASH") != std::string::npos) {
        papelera_ = nombre;
        return;
      }
      if (Mayus(nombre) == "TRASH" && porNombre.empty()) porNombre = nombre;
    }
    papelera_ = porNombre;
  }

  std::string texto_;
  UrlCorreo url_;
  OpcionesCorreo opciones_;
  ConexionImap conexion_;
  std::vector<std::string> capacidades_;
  std::string papelera_;
  bool buscadaPapelera_ = false;
  std::string carpetaRechazados_;  // set at the first refused mail
};

}  // namespace

std::unique_ptr<AlmacenCorreo> CreaAlmacenImap(std::string url, OpcionesCorreo opciones) {
  return std::make_unique<AlmacenImap>(std::move(url), opciones);
}

}  // namespace plataforma::correo
