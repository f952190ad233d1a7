/*
 * Turns failure texts into one-line entries and keeps the register of them. Anota cleans the text,
 * puts the incident at the front of the in-memory list, counts it, appends its dated line to the
 * journal and then trims the journal; the incident stays in memory even when the journal cannot be
 * written.
 */
#include "mail/incidencias.h"

#include <sys/stat.h>

#include <cstdio>

#include "plataforma/correo/correo.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"

namespace mail {

std::string TextoIncidencia(std::string_view texto) {
  std::string linea;
  linea.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    // The CR of a CR LF pair is skipped, so the LF alone becomes the one blank.
    if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;  // CR LF: one blank
    linea += c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
  }
  if (plataforma::Longitud(linea) > kMaximoTextoIncidencia)
    linea = plataforma::Izquierda(linea, kMaximoTextoIncidencia);
  return linea;
}

std::string LineaIncidencia(const Incidencia& incidencia) {
  const plataforma::correo::FechaHora f = plataforma::correo::FechaLocal(incidencia.hora);
  char hora[40];
  std::snprintf(hora, sizeof hora, "%02d-%02d-%04d %02d:%02d:%02d", f.dia, f.mes, f.anio, f.hora, f.minuto, f.segundo);
  return std::string(hora) + "  " + incidencia.texto;
}

RegistroIncidencias::RegistroIncidencias(const std::string& carpeta_trabajo, std::size_t maximo_bytes)
    : ruta_(plataforma::ResuelveRuta(plataforma::UneRuta(carpeta_trabajo, kNombreDiarioIncidencias))),
      maximo_(maximo_bytes) {}

bool RegistroIncidencias::Anota(std::string_view texto, std::time_t hora) {
  Incidencia incidencia{hora, TextoIncidencia(texto)};
  const std::string linea = LineaIncidencia(incidencia);
  lista_.push_front(std::move(incidencia));
  // On the 1001st incident the oldest leaves the list, while total_ keeps counting.
  if (lista_.size() > kMaximoIncidenciasEnMemoria) lista_.pop_back();
  ++total_;

  plataforma::FicheroAnexo diario;
  if (!diario.AbrirResuelta(ruta_)) return false;
  diario.EscribirLinea(linea);
  if (!diario.Cerrar()) return false;
  return Recorta();
}

// Past the bound the journal keeps its newest whole lines, up to half the
// bound, written beside it and renamed over it: a failed trim leaves it
// whole.
bool RegistroIncidencias::Recorta() {
  struct stat st {};
  if (::stat(ruta_.c_str(), &st) != 0) return false;
  if (static_cast<std::size_t>(st.st_size) <= maximo_) return true;
  std::string bytes;
  if (!plataforma::LeerBytesResuelta(ruta_, bytes)) return false;
  // The size is past the bound here, so it exceeds half the bound and this cannot underflow: a 600
  // KiB file with a 512 KiB bound cuts at 344 KiB.
  std::size_t corte = bytes.size() - maximo_ / 2;
  const std::size_t fin_linea = bytes.find('\n', corte);
  // The cut moves past the next line end so the first kept line is whole; with no line end after
  // it, nothing is kept.
  corte = fin_linea == std::string::npos ? bytes.size() : fin_linea + 1;
  return plataforma::ReemplazaFichero(ruta_, std::string_view(bytes).substr(corte));
}

}  // namespace mail
