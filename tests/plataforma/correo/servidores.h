#pragma once
// Mail servers for the tests, started on 127.0.0.1 in a temporary folder and
// stopped at the end: Debian's dovecot (IMAP) and aiosmtpd (SMTP sink). Each
// is a soporte::Proceso: its own process group and log, and it dies with the
// test however the test ends.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "soporte/procesos.h"

namespace pruebas_correo {

// A temporary folder, removed with everything in it.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// A port nobody listens on right now.
int PuertoLibre();
// Waits until the program started on the port accepts connections; false,
// the program ended, when it dies first or does not listen within `plazo`.
bool EsperaQueEscuche(soporte::Proceso& proceso, int puerto, std::chrono::seconds plazo = std::chrono::seconds(15));

// One mail of a Maildir fixture: the file to copy, where it goes and when it
// arrived (the file's time).
struct CorreoFixture {
  std::string fichero;   // under tests/datos/correo, or a path
  bool leido = false;    // cur/ with the seen flag; else new/
  long long llegada = 0; // seconds since the epoch
};
// Fills a Maildir (creating tmp/new/cur) with the mails, in order.
void LlenaMaildir(const std::string& maildir, const std::vector<CorreoFixture>& correos);
// Names of the files of a Maildir subfolder.
std::vector<std::string> Ficheros(const std::string& carpeta);

class ServidorImap {
 public:
  // usuario/clave: the one account; buzon: its Maildir (filled beforehand).
  // papelera: the server offers a Trash mailbox marked \Trash.
  ServidorImap(const std::string& carpeta, const std::string& usuario, const std::string& clave, bool papelera);
  ~ServidorImap();
  ServidorImap(const ServidorImap&) = delete;
  ServidorImap& operator=(const ServidorImap&) = delete;
  // Starts it (dovecot in the foreground) and waits until it listens; false
  // when it does not within 15 s or ends first.
  bool Arranca();
  // Kills the server and every worker of it: gone for every client, its
  // port free.
  void Para();
  int Puerto() const { return puerto_; }
  const std::string& Buzon() const { return buzon_; }
  // The configuration file, which the server's command line names.
  const std::string& Configuracion() const { return config_; }
  // The server's process group while it runs; -1 otherwise.
  pid_t Grupo() const { return dovecot_.Pid(); }
  // Its log and what it wrote on its output.
  std::string Registro() const;

 private:
  std::string carpeta_, usuario_, clave_, buzon_, config_;
  bool papelera_;
  int puerto_ = 0;
  soporte::Proceso dovecot_;
};

class ServidorSmtp {
 public:
  explicit ServidorSmtp(const std::string& carpeta);
  ~ServidorSmtp();
  ServidorSmtp(const ServidorSmtp&) = delete;
  ServidorSmtp& operator=(const ServidorSmtp&) = delete;
  bool Arranca();
  void Para();
  int Puerto() const { return puerto_; }
  // The Maildir where the sink leaves every mail it takes.
  const std::string& Buzon() const { return buzon_; }

 private:
  std::string buzon_, registro_;
  int puerto_ = 0;
  soporte::Proceso aiosmtpd_;
};

// Points HOME at a folder with a .netrc for the account (libcurl reads it).
void PreparaNetrc(const std::string& carpeta, const std::string& usuario, const std::string& clave);

// The bytes of a file; empty when it cannot be read (never throws).
std::string LeeFichero(const std::string& ruta);

}  // namespace pruebas_correo
