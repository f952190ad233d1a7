#pragma once
// The bound on the error answers sent to one address: at most
// kMaximoRespuestasError in any hour (kPeriodoLimite). A robot that answers
// every mail it gets, whatever it says, would otherwise trade answers with
// the intake for ever: each of its answers carries no log and gets an error
// answer back. Confirmations of an accepted log are not counted and always
// go out: a participant who sends a corrected log again and again gets
// every confirmation.
//
// The bound is per mailbox, not per spelling: letter case and a "+tag" of
// the local part ("robot+1@example.org") are not counted apart.
//
// The error answers are noted in file "RespuestasDeError.txt" of the working
// folder (the sender of every answer is that folder's mail profile), one
// line per answer: the time (seconds since 1970) and the mailbox's key
// (ClaveLimiteRespuestas). The file survives the sessions and the restarts
// of the program; it is read on first use, line by line, keeping only the
// notes of the last period (a line too long or malformed is skipped), notes
// are appended, and when it held anything else it is rewritten with the
// notes kept.
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// An address without the "+tag" of its local part: the mailbox it reaches
// ("robot+1@example.org" is "robot@example.org"). The local part runs to the
// last "@"; an address without "@" is all local part.
std::string SinEtiqueta(std::string_view direccion);
// The key the bound counts an address under: lower case, without the
// "+tag" of its local part, at most 320 bytes.
std::string ClaveLimiteRespuestas(std::string_view direccion);

inline constexpr const char* kNombreLimiteRespuestas = "RespuestasDeError.txt";
inline constexpr int kMaximoRespuestasError = 3;
inline constexpr std::time_t kPeriodoLimite = 3600;

class LimiteRespuestas {
 public:
  explicit LimiteRespuestas(const std::string& carpeta_trabajo);

  // Whether one more error answer to the address may go out at `ahora`.
  bool Permite(const std::string& direccion, std::time_t ahora);
  // Notes an error answer to the address; false when the note could not be
  // written (the file keeps the notes it had).
  bool Anota(const std::string& direccion, std::time_t ahora);

 private:
  void Lee(std::time_t ahora);

  std::string ruta_;
  bool leido_ = false;
  std::map<std::string, std::vector<std::time_t>> enviadas_;  // by ClaveLimiteRespuestas
};

}  // namespace mail
