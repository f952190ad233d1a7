#pragma once
// An SMTP sink that refuses on cue (tests/datos/mail/sumidero_smtp.py), for
// the tests of the answers that cannot be sent: the way out down while a
// file exists, or one recipient refused a number of times. It runs in its
// own process group, dies with the test's process however it ends
// (soporte::Proceso) and writes its output to a file of its own; the
// object's end stops it.
#include <chrono>
#include <string>
#include <vector>

#include "plataforma/correo/servidores.h"
#include "soporte/procesos.h"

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
    puerto_ = pruebas_correo::PuertoLibre();
    soporte::Orden orden;
    orden.argumentos = {"/usr/bin/python3", kGuion, std::to_string(puerto_), buzon_};
    orden.argumentos.insert(orden.argumentos.end(), opciones_.begin(), opciones_.end());
    orden.salida = buzon_ + ".log";
    proceso_ = soporte::Proceso(orden);
    return pruebas_correo::EsperaQueEscuche(proceso_, puerto_, std::chrono::seconds(20));
  }
  void Para() { proceso_.Termina(); }
  int Puerto() const { return puerto_; }
  const std::string& Buzon() const { return buzon_; }

 private:
  std::string buzon_;
  std::vector<std::string> opciones_;
  int puerto_ = 0;
  soporte::Proceso proceso_;
};

}  // namespace pruebas_sumidero
