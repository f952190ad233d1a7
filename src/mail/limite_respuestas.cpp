#include "mail/limite_respuestas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "plataforma/rutas.h"
#include "plataforma/texto.h"

namespace mail {

namespace {

// An address longer than any that can be answered is cut: the file keeps
// short lines.
constexpr std::size_t kMaximoDireccion = 320;
// A line of the file is the time, a blank and an address: a longer one was
// not written by this program and is skipped unread.
constexpr std::size_t kMaximoLinea = 32 + kMaximoDireccion;

bool Vigente(std::time_t hora, std::time_t ahora) { return hora <= ahora && ahora - hora < kPeriodoLimite; }

// The line that notes an answer, as it goes into the file (without its end).
std::string Linea(std::time_t hora, const std::string& clave) {
  std::string linea = std::to_string(static_cast<long long>(hora)) + " " + clave;
  for (char& c : linea)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return linea;
}

// Reads the notes of a file line by line, never holding more than one line
// of it: `cada` gets each line (Windows-1252 bytes, its end dropped), a
// line longer than kMaximoLinea as an empty one, never held. False when the
// file is there but cannot be read (nothing more is read).
template <typename Cada>
bool LeeNotas(const std::string& ruta, Cada cada) {
  int fd = -1;
  do {
    fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char pieza[64 * 1024];
  std::string linea;
  bool larga = false;  // the line in hand has passed kMaximoLinea: skipped
  bool bien = true;
  auto termina = [&](bool final) {
    if (final && linea.empty() && !larga) return;  // the file ended with its last line
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (larga) linea.clear();
    cada(linea);
    linea.clear();
    larga = false;
  };
  for (;;) {
    const ssize_t n = ::read(fd, pieza, sizeof pieza);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bien = false;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (pieza[i] == '\n') {
        termina(false);
      } else if (!larga) {
        // One more byte than a line may hold, for the CR of its end.
        if (linea.size() > kMaximoLinea) {
          larga = true;
          linea.clear();
        } else {
          linea += pieza[i];
        }
      }
    }
  }
  termina(true);
  ::close(fd);
  return bien;
}

}  // namespace

std::string SinEtiqueta(std::string_view direccion) {
  std::string d(direccion);
  const std::size_t arroba = d.rfind('@');
  const std::size_t mas = d.find('+');
  if (mas != std::string::npos && (arroba == std::string::npos || mas < arroba))
    d.erase(mas, arroba == std::string::npos ? std::string::npos : arroba - mas);
  return d;
}

std::string ClaveLimiteRespuestas(std::string_view direccion) {
  // One mailbox, however its local part is tagged ("robot+1@", "robot+2@"
  // are "robot@").
  std::string c = SinEtiqueta(direccion.substr(0, std::min(direccion.size(), kMaximoDireccion)));
  for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // As the file keeps it: a key read back is the key written.
  return plataforma::DesdeWindows1252(plataforma::AWindows1252(c));
}

LimiteRespuestas::LimiteRespuestas(const std::string& carpeta_trabajo)
    : ruta_(plataforma::ResuelveRuta(plataforma::UneRuta(carpeta_trabajo, kNombreLimiteRespuestas))) {}

void LimiteRespuestas::Lee(std::time_t ahora) {
  if (leido_) return;
  leido_ = true;
  // Only the notes of the last period are kept, whatever the size of the
  // file: a flood of old notes costs reading time, never memory.
  std::size_t lineas = 0, vigentes = 0;
  const bool leido = LeeNotas(ruta_, [&](const std::string& bytes) {
    ++lineas;
    const std::size_t blanco = bytes.find(' ');
    if (blanco == std::string::npos || blanco == 0 || blanco + 1 == bytes.size()) return;
    char* fin = nullptr;
    errno = 0;
    const long long hora = std::strtoll(bytes.c_str(), &fin, 10);
    if (errno != 0 || fin != bytes.c_str() + blanco || !Vigente(static_cast<std::time_t>(hora), ahora)) return;
    enviadas_[ClaveLimiteRespuestas(plataforma::DesdeWindows1252(std::string_view(bytes).substr(blanco + 1)))]
        .push_back(static_cast<std::time_t>(hora));
    ++vigentes;
  });
  // The notes that no longer count leave the file (whole, in one step): it
  // holds the notes kept here and nothing else.
  if (!leido || vigentes == lineas) return;
  if (enviadas_.empty()) {
    plataforma::BorraFichero(ruta_);
    return;
  }
  std::vector<std::pair<std::time_t, std::string>> notas;
  for (const auto& [clave, horas] : enviadas_)
    for (std::time_t hora : horas) notas.emplace_back(hora, clave);
  std::sort(notas.begin(), notas.end());
  std::vector<std::string> quedan;
  quedan.reserve(notas.size());
  for (const auto& [hora, clave] : notas) quedan.push_back(Linea(hora, clave));
  plataforma::EscribirLineas(ruta_, quedan);
}

bool LimiteRespuestas::Permite(const std::string& direccion, std::time_t ahora) {
  Lee(ahora);
  const auto it = enviadas_.find(ClaveLimiteRespuestas(direccion));
  if (it == enviadas_.end()) return true;
  const auto vigentes =
      std::count_if(it->second.begin(), it->second.end(), [ahora](std::time_t hora) { return Vigente(hora, ahora); });
  return vigentes < kMaximoRespuestasError;
}

bool LimiteRespuestas::Anota(const std::string& direccion, std::time_t ahora) {
  Lee(ahora);
  const std::string clave = ClaveLimiteRespuestas(direccion);
  // The address is the sender's, on one line and of bounded length; the
  // file is Windows-1252 text.
  const std::string linea = plataforma::AWindows1252(Linea(ahora, clave)) + "\r\n";
  const int fd = ::open(ruta_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  const bool medido = ::fstat(fd, &st) == 0;
  const ssize_t n = ::write(fd, linea.data(), linea.size());
  bool bien = medido && n == static_cast<ssize_t>(linea.size());
  if (!bien && medido) {
    if (::ftruncate(fd, st.st_size) != 0) {
      // Left as it is: a cut-off line is skipped when the file is read.
    }
  }
  bien = ::close(fd) == 0 && bien;
  if (medido && st.st_size == 0) {
    if (bien)
      plataforma::AnotaFicheroCreado(ruta_);
    else
      ::unlink(ruta_.c_str());
  }
  if (bien) enviadas_[clave].push_back(ahora);
  return bien;
}

}  // namespace mail
