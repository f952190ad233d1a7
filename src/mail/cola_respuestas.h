#pragma once
// The answers that could not be sent, kept until they go: the folder
// "RespuestasPendientes" of the working folder holds one file per answer,
// the mail whole as it was composed (headers included) after a few lines
// of its own that name its sender, its recipient, its subject and when it
// was kept:
//
//   Remitente: concurso@example.org
//   Destinatario: qq1abc@example.org
//   Asunto: Confirmando LISTA CONCURSO
//   Guardada: 1773489600
//   (empty line)
//   the mail, CR LF lines
//
// Each file is written beside its place and renamed into it, so a stop never
// leaves half an answer in the queue. Every mail session sends the queue
// again, oldest first, before it takes in new mail; an answer that goes
// leaves the queue, one still refused after kPlazoRespuestasPendientes is
// given up: moved into "RespuestasAbandonadas" (where the organiser may
// still send it by hand) and reported as an incident.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace mail {

inline constexpr const char* kCarpetaRespuestasPendientes = "RespuestasPendientes";
inline constexpr const char* kCarpetaRespuestasAbandonadas = "RespuestasAbandonadas";
inline constexpr std::time_t kPlazoRespuestasPendientes = 7 * 24 * 3600;  // 7 days

struct RespuestaPendiente {
  std::string fichero;  // its file's name in the queue
  std::time_t guardada = 0;
  std::string remitente, destinatario, asunto;
  std::string mensaje;  // the composed mail, whole
};

// How one sending again went.
enum class EnvioPendiente {
  Enviada,    // the way out took it
  Rechazada,  // refused for this recipient alone: the others are tried
  Fallida,    // the way out failed: no other is tried in this session
};

struct ResultadoReenvio {
  std::size_t enviadas = 0;
  std::size_t pendientes = 0;  // left in the queue
  // What the operator must hear of: answers given up, files that could not
  // be read, removed or moved.
  std::vector<std::string> incidencias;
};

class ColaRespuestas {
 public:
  explicit ColaRespuestas(const std::string& carpeta_trabajo);

  // Keeps an answer that could not be sent; false when it could not be
  // written whole (nothing is left in the queue then).
  bool Guarda(const std::string& remitente, const std::string& destinatario, const std::string& asunto,
              const std::string& mensaje, std::time_t ahora);
  // The answers waiting, oldest first (each read whole).
  std::vector<RespuestaPendiente> Lee(std::vector<std::string>* ilegibles = nullptr) const;
  // How many answers wait.
  std::size_t Pendientes() const;
  // Sends every answer waiting again through `envia`, oldest first, until
  // the way out fails; the answers kept longer than the time limit at
  // `ahora` are given up instead.
  ResultadoReenvio Reenvia(const std::function<EnvioPendiente(const RespuestaPendiente&)>& envia, std::time_t ahora);

  const std::string& Carpeta() const { return carpeta_; }

 private:
  bool Abandona(const std::string& fichero);

  std::string trabajo_, carpeta_;
};

// The incident of an answer given up.
std::string TextoRespuestaAbandonada(const RespuestaPendiente& respuesta);

}  // namespace mail
