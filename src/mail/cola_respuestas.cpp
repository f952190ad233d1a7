/*
 * Keeps unsent answers as one file per answer in the queue folder and sends them again later.
 * Guarda writes a header of its own lines followed by the mail, under a name built from the local
 * time it was kept. Lee lists the folder, sorts the names and parses each file with LeeRespuesta.
 * Reenvia first moves unreadable files aside, then gives up expired answers and passes the rest,
 * oldest first, to the caller's send function. Abandona is the one way a file leaves the queue
 * other than deletion after a successful send.
 */
#include "mail/cola_respuestas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "plataforma/correo/correo.h"
#include "plataforma/rutas.h"
#include "plataforma/texto.h"

namespace mail {

namespace {

constexpr std::string_view kExtension = ".eml";
constexpr std::string_view kRemitente = "Remitente: ";
constexpr std::string_view kDestinatario = "Destinatario: ";
constexpr std::string_view kAsunto = "Asunto: ";
constexpr std::string_view kGuardada = "Guardada: ";

// A value of the queue's own lines: one line, controls as blanks.
std::string UnaLinea(std::string_view valor) {
  // Bytes below 0x20 and DEL become spaces, so a CR or LF inside a value cannot end its header
  // line or start another.
  std::string v(valor);
  for (char& c : v)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return v;
}

bool TerminaEn(std::string_view texto, std::string_view fin) {
  return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

// Reads one file of the queue; false when it is not an answer of the queue.
bool LeeRespuesta(const std::string& ruta, RespuestaPendiente& r) {
  std::string bytes;
  if (!plataforma::LeerBytesResuelta(ruta, bytes)) return false;
  // The header ends at the first blank line; a file without one is not an answer of the queue.
  const std::size_t fin = bytes.find("\r\n\r\n");
  if (fin == std::string::npos) return false;
  bool guardada = false;
  // Lines with an unknown prefix are ignored, and a repeated prefix keeps its last value.
  for (const std::string& l : plataforma::PartirLineas(std::string_view(bytes).substr(0, fin))) {
    const std::string_view v(l);
    if (v.starts_with(kRemitente)) {
      r.remitente = l.substr(kRemitente.size());
    } else if (v.starts_with(kDestinatario)) {
      r.destinatario = l.substr(kDestinatario.size());
    } else if (v.starts_with(kAsunto)) {
      r.asunto = l.substr(kAsunto.size());
    } else if (v.starts_with(kGuardada)) {
      char* resto = nullptr;
      const std::string n = l.substr(kGuardada.size());
      const long long t = std::strtoll(n.c_str(), &resto, 10);
      // The time counts only when the whole text parsed as a non-negative number: "1773489600"
      // passes, while "17x", "" and "-5" leave guardada false. A later Guardada line overrides an
      // earlier one.
      guardada = !n.empty() && resto && *resto == '\0' && t >= 0;
      r.guardada = static_cast<std::time_t>(t);
    }
  }
  // The mail is everything after the blank line, kept byte for byte.
  r.mensaje = bytes.substr(fin + 4);
  // The sender and subject may be empty; the time, the recipient and the mail may not.
  return guardada && !r.destinatario.empty() && !r.mensaje.empty();
}

}  // namespace

ColaRespuestas::ColaRespuestas(const std::string& carpeta_trabajo)
    : trabajo_(carpeta_trabajo),
      carpeta_(plataforma::ResuelveRuta(plataforma::UneRuta(carpeta_trabajo, kCarpetaRespuestasPendientes))) {}

bool ColaRespuestas::Guarda(const std::string& remitente, const std::string& destinatario, const std::string& asunto,
                            const std::string& mensaje, std::time_t ahora) {
  if (!plataforma::CreaCarpeta(carpeta_)) return false;
  // Named by the time it was kept, so the names sort oldest first; a
  // number tells apart the answers of one second.
  const plataforma::correo::FechaHora f = plataforma::correo::FechaLocal(ahora);
  char base[48];
  // The base is yyyymmdd-hhmmss in local time, so a plain string sort of the names follows the
  // time of keeping.
  std::snprintf(base, sizeof base, "%04d%02d%02d-%02d%02d%02d", f.anio, f.mes, f.dia, f.hora, f.minuto, f.segundo);
  std::string ruta;
  // Counts from 1 and takes the first name for which neither the file nor its temporary exists; it
  // fails only when all of 1 to 10000 are taken within one second.
  for (int n = 1;; ++n) {
    char nombre[64];
    std::snprintf(nombre, sizeof nombre, "%s-%04d", base, n);
    ruta = plataforma::UneRuta(carpeta_, std::string(nombre) + std::string(kExtension));
    if (!plataforma::ExisteFichero(ruta) && !plataforma::ExisteFichero(plataforma::NombreTemporal(ruta))) break;
    if (n > 9999) return false;
  }
  // Each header line ends in CR LF and the last is followed by the blank line that LeeRespuesta
  // looks for; the time is written as seconds.
  const std::string cabecera = std::string(kRemitente) + UnaLinea(remitente) + "\r\n" + std::string(kDestinatario) +
                               UnaLinea(destinatario) + "\r\n" + std::string(kAsunto) + UnaLinea(asunto) + "\r\n" +
                               std::string(kGuardada) + std::to_string(static_cast<long long>(ahora)) + "\r\n\r\n";
  // Only the header is converted to Windows-1252; the mail's bytes are appended unchanged.
  return plataforma::ReemplazaFichero(ruta, plataforma::AWindows1252(cabecera) + mensaje);
}

std::vector<RespuestaPendiente> ColaRespuestas::Lee(std::vector<std::string>* ilegibles) const {
  std::vector<std::string> nombres = plataforma::ListaFicheros(carpeta_);
  // Oldest first: the names begin with the time they were kept.
  std::sort(nombres.begin(), nombres.end());
  std::vector<RespuestaPendiente> respuestas;
  for (const std::string& nombre : nombres) {
    // Only names ending in ".eml" are answers.
    if (!TerminaEn(nombre, kExtension)) continue;  // a temporary left by a stop
    RespuestaPendiente r;
    r.fichero = nombre;
    // A file that fails to parse is reported only when the caller passed a list for it.
    if (LeeRespuesta(plataforma::UneRuta(carpeta_, nombre), r))
      respuestas.push_back(std::move(r));
    else if (ilegibles)
      ilegibles->push_back(nombre);
  }
  return respuestas;
}

std::size_t ColaRespuestas::Pendientes() const {
  const std::vector<std::string> nombres = plataforma::ListaFicheros(carpeta_);
  // Counts the ".eml" names without reading them, so unreadable files count as waiting too.
  return static_cast<std::size_t>(
      std::count_if(nombres.begin(), nombres.end(), [](const std::string& n) { return TerminaEn(n, kExtension); }));
}

bool ColaRespuestas::Abandona(const std::string& fichero) {
  const std::string destino = plataforma::UneRuta(trabajo_, kCarpetaRespuestasAbandonadas);
  if (!plataforma::CreaCarpeta(destino)) return false;
  // The file keeps its name in the abandoned folder.
  return plataforma::RenombraFichero(plataforma::UneRuta(carpeta_, fichero), plataforma::UneRuta(destino, fichero));
}

std::string TextoRespuestaAbandonada(const RespuestaPendiente& respuesta) {
  // The text fixes the limit at 7 days, in step with kPlazoRespuestasPendientes.
  return "La respuesta a " + respuesta.destinatario + " (\"" + respuesta.asunto +
         "\") no se ha podido enviar en 7 días: se abandona y queda en " + kCarpetaRespuestasAbandonadas + "/" +
         respuesta.fichero;
}

ResultadoReenvio ColaRespuestas::Reenvia(const std::function<EnvioPendiente(const RespuestaPendiente&)>& envia,
                                         std::time_t ahora) {
  ResultadoReenvio resultado;
  std::vector<std::string> ilegibles;
  const std::vector<RespuestaPendiente> respuestas = Lee(&ilegibles);
  for (const std::string& nombre : ilegibles) {
    // Nothing could ever send it: kept apart for the organiser.
    if (Abandona(nombre))
      resultado.incidencias.push_back("La respuesta pendiente " + nombre + " no se puede leer: queda en " +
                                      kCarpetaRespuestasAbandonadas + "/" + nombre);
    else
      resultado.incidencias.push_back("La respuesta pendiente " + nombre + " no se puede leer ni apartar");
  }
  bool salida_caida = false;
  for (const RespuestaPendiente& r : respuestas) {
    const std::string ruta = plataforma::UneRuta(carpeta_, r.fichero);
    // Age is checked before salida_caida, so expired answers are given up even after the way out
    // has failed. Example: kept at 0 and sent again at 604800, the difference equals the limit and
    // the answer is given up.
    if (ahora - r.guardada >= kPlazoRespuestasPendientes) {
      if (Abandona(r.fichero)) {
        resultado.incidencias.push_back(TextoRespuestaAbandonada(r));
        continue;
      }
      resultado.incidencias.push_back("La respuesta pendiente " + r.fichero + " no se puede apartar a " +
                                      kCarpetaRespuestasAbandonadas);
      // It stays, and is given up again at the next session.
      ++resultado.pendientes;
      continue;
    }
    // After a failure envia is not called again; every remaining answer is counted as pending.
    if (salida_caida) {
      ++resultado.pendientes;
      continue;
    }
    switch (envia(r)) {
      case EnvioPendiente::Enviada:
        ++resultado.enviadas;
        // An answer that was sent but could not be deleted counts as both sent and pending.
        if (!plataforma::BorraFichero(ruta)) {
          resultado.incidencias.push_back("La respuesta a " + r.destinatario + " se ha enviado pero " + r.fichero +
                                          " no se puede borrar de " + kCarpetaRespuestasPendientes +
                                          ": se enviará otra vez");
          ++resultado.pendientes;
        }
        break;
      case EnvioPendiente::Fallida:
        salida_caida = true;
        ++resultado.pendientes;
        break;
      // A refusal leaves the file in the queue and goes on to the next answer.
      case EnvioPendiente::Rechazada: ++resultado.pendientes; break;
    }
  }
  return resultado;
}

}  // namespace mail
