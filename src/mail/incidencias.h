#pragma once
// The incidents of the mail robot: every failure met while the mail sessions
// of automatic intake run, which nobody is there to click away. Each is kept
// with its time, newest first, for the mail window's list of incidents, and
// appended as one line to the journal file "Incidencias.txt" of the working
// folder (Windows-1252, CR LF), which is trimmed to its newest lines when it
// grows past a bound, so that weeks of unattended running never fill the
// disk.
#include <cstddef>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>

namespace mail {

inline constexpr const char* kNombreDiarioIncidencias = "Incidencias.txt";
// Past this size the journal keeps only its newest lines, about half of it.
inline constexpr std::size_t kMaximoBytesIncidencias = 512u * 1024u;
// The incidents the window keeps in memory (the count goes on past it).
inline constexpr std::size_t kMaximoIncidenciasEnMemoria = 1000;
// At most this many characters of a failure's text go into its line.
inline constexpr std::size_t kMaximoTextoIncidencia = 2000;

struct Incidencia {
  std::time_t hora = 0;
  std::string texto;  // as the failure said it, on one line
};

// The line of an incident, as the list and the journal show it: its local
// date and time ("dd-mm-yyyy hh:mm:ss"), two blanks and its text.
std::string LineaIncidencia(const Incidencia& incidencia);
// A failure's text on one line: each line break (CR LF, CR or LF) and any
// other control character a blank, at most kMaximoTextoIncidencia
// characters.
std::string TextoIncidencia(std::string_view texto);

class RegistroIncidencias {
 public:
  // The journal of a working folder; `maximo_bytes` bounds it.
  explicit RegistroIncidencias(const std::string& carpeta_trabajo, std::size_t maximo_bytes = kMaximoBytesIncidencias);

  // Keeps an incident and appends its line to the journal (trimming it when
  // it has grown past the bound). False when the journal could not be
  // written: the incident is kept in memory all the same.
  bool Anota(std::string_view texto, std::time_t hora);

  // The incidents kept, newest first (at most kMaximoIncidenciasEnMemoria).
  const std::deque<Incidencia>& Lista() const { return lista_; }
  // Every incident noted since this register was made.
  std::size_t Total() const { return total_; }
  // The journal file.
  const std::string& Ruta() const { return ruta_; }

 private:
  bool Recorta();

  std::string ruta_;
  std::size_t maximo_;
  std::deque<Incidencia> lista_;
  std::size_t total_ = 0;
};

}  // namespace mail
