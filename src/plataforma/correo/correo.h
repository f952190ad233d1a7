#pragma once
// The program's mail session: the mail client behind the mail window. A
// session signs on to the store named in the mail profile of the working
// folder (an IMAP mailbox or a local Maildir), takes a snapshot of the unread
// mails of the inbox, reads the fields and attachments of one mail at a time,
// deletes the mail in hand and sends plain-text answers (by SMTP, or into the
// outbox Maildir when the profile names no SMTP server).
//
// Texts are UTF-8 in memory, as everywhere in the program. No Qt here.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plataforma::correo {

// Error numbers of the mail layer (the numbering of the classic mail
// controls, so the windows show familiar numbers).
enum NumeroErrorCorreo : int {
  kCorreoSinError = 0,
  kCorreoFalloGeneral = 32002,            // the server or the store failed
  kCorreoFalloInicioSesion = 32003,       // profile, login or connection
  kCorreoFalloEscritura = 32004,          // a file could not be written
  kCorreoAdjuntoNoEncontrado = 32011,     // no attachment with that index
  kCorreoFalloEscrituraAdjunto = 32013,   // the attachment could not be saved
  kCorreoDestinatarioNoValido = 32014,    // refused or malformed recipient
  kCorreoMensajeNoValido = 32017,         // no mail with that index
  kCorreoMensajeDemasiadoGrande = 32019,  // a mail over kTamanoMaximoCorreo
  kCorreoNoEsCorreo = 32020,              // a store entry that is no mail file
  kCorreoSinSesion = 32050,               // the session is not signed on
};

struct ErrorCorreo {
  int numero = kCorreoSinError;
  std::string descripcion;
  // The store dropped its connection (a server that failed, or did not
  // answer in time): the session has ended and a new one signs on afresh.
  bool sinConexion = false;
  bool Hay() const { return numero != kCorreoSinError; }
};

// Timeouts: nothing waits on a server longer than these.
struct OpcionesCorreo {
  std::chrono::milliseconds esperaConexion{5000};   // connect and log in
  std::chrono::milliseconds esperaRespuesta{8000};  // silence within a reply
  // A whole IMAP command, from its sending to its tagged reply: plazoOrden,
  // plus the time the literals it announces take at ritmoMinimo bytes a
  // second (counted up to kTamanoMaximoCorreo in all). A server that talks
  // on past that (a byte now and then, a literal with no end) is cut off.
  // An SMTP send is given its mail's time at the same rate (PlazoEnvio).
  std::chrono::milliseconds plazoOrden{60000};
  std::size_t ritmoMinimo = 64u * 1024u;
  // Runs a call of the session that may wait on a server (sign-on, fetch,
  // read, delete, send, sign-off) and returns when it has ended; empty: the
  // call runs in place. A window hands the call to another thread and keeps
  // answering the operator meanwhile. The session is still used by one
  // caller at a time: the call must have ended when this returns.
  std::function<void(const std::function<void()>&)> ejecuta;
};

// The mail profile: file "PerfilCorreo.txt" of the working folder.
//   Entrada=Correo                      a Maildir (relative to the working
//                                       folder) or imap[s]://user@host/INBOX
//   Smtp=smtps://smtp.example.org       empty: mails go to Correo/Salida/
//   Remitente=concurso@example.org      the sender address of every mail
// Lines starting with ";" or "#" are comments. Passwords come from the
// user's ~/.netrc, never from the profile.
struct PerfilCorreo {
  std::string entrada;  // as written
  std::string smtp;     // empty: outbox Maildir
  std::string remitente;
};
inline constexpr const char* kNombreFicheroPerfil = "PerfilCorreo.txt";
inline constexpr const char* kCarpetaSalida = "Correo/Salida";

// What the mail layer takes in. A mail over any of these limits can never be
// taken in, however often it is read again: it is refused (SesionCorreo::
// MotivoRechazo) and the intake moves it into the store's folder of refused
// mails, kCarpetaRechazados.
inline constexpr std::size_t kTamanoMaximoCorreo = 64u * 1024u * 1024u;  // a mail holds one log
inline constexpr std::size_t kMaximoBytesCabeceras = 1024u * 1024u;      // all header sections
inline constexpr std::size_t kMaximoCamposCabeceras = 10000;             // fields of all sections
inline constexpr std::size_t kMaximoPartes = 10000;                      // MIME parts
// The folder of refused mails: an IMAP mailbox of that name, or the Maildir++
// subfolder ".Rechazados" of a Maildir. Mails there are kept unread.
inline constexpr const char* kCarpetaRechazados = "Rechazados";

// A text fit to be shown or written anywhere: the password of every URL in
// it ("imap://user:secret@host/") replaced by "***".
std::string SinClaves(std::string_view texto);
// A warning for the operator when the user's netrc (where the mail passwords
// are) may be read by other users of the machine; empty when it is private or
// missing.
std::string AvisoNetrc();

// Reads the profile of a working folder; false with a description when the
// file is missing or holds a wrong line.
bool LeePerfilCorreo(const std::string& carpetaTrabajo, PerfilCorreo& perfil, ErrorCorreo& error);

// Local date and time of an instant.
struct FechaHora {
  int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
};
FechaHora FechaLocal(std::time_t instante);

// An incoming store: the unread mails of one inbox.
class AlmacenCorreo {
 public:
  virtual ~AlmacenCorreo() = default;
  virtual bool Abrir(ErrorCorreo& error) = 0;
  virtual void Cerrar() = 0;
  // Identifiers of the unread (and not deleted) mails, in inbox order.
  virtual bool NoLeidos(std::vector<std::string>& ids, ErrorCorreo& error) = 0;
  // The whole mail as received and its date of arrival; never marks it read.
  // A mail over kTamanoMaximoCorreo is not read whole: false with
  // kCorreoMensajeDemasiadoGrande, and `bytes` then holds at most the first
  // kMaximoBytesCabeceras bytes of it (its header, to answer the sender).
  // An entry of the store that is no ordinary file (a link, a pipe, a
  // folder, a device) is never read nor opened through: false with
  // kCorreoNoEsCorreo, the description a clause that completes "no se puede
  // procesar porque ...".
  virtual bool Leer(const std::string& id, std::string& bytes, std::time_t& recibido, ErrorCorreo& error) = 0;
  // The header of the mail alone (its bytes up to the blank line that ends
  // it, at most kMaximoBytesCabeceras), never the whole mail; never marks it
  // read. An entry that is no ordinary file fails as in Leer. By default the
  // mail is read whole and cut.
  virtual bool LeerCabecera(const std::string& id, std::string& bytes, ErrorCorreo& error);
  // Takes the mail out of the inbox (to the trash where there is one).
  virtual bool Borrar(const std::string& id, ErrorCorreo& error) = 0;
  // Moves the mail out of the inbox into kCarpetaRechazados (created when
  // missing), unread. A store without such a folder cannot.
  virtual bool Apartar(const std::string& id, ErrorCorreo& error);
};

// The way out: hands one whole mail (CR LF lines) to its recipient.
class SalidaCorreo {
 public:
  virtual ~SalidaCorreo() = default;
  virtual bool Enviar(const std::string& remitente, const std::string& destinatario, const std::string& mensaje,
                      ErrorCorreo& error) = 0;
};

// How long one send by SMTP may take in all, `bytes` the size of the mail:
// the connection, two replies' worth of silence and the mail at
// ritmoMinimo (with the defaults, 21 s for an answer of a few kilobytes).
std::chrono::milliseconds PlazoEnvio(const OpcionesCorreo& opciones, std::size_t bytes);

std::unique_ptr<AlmacenCorreo> CreaAlmacenMaildir(std::string carpeta);
std::unique_ptr<AlmacenCorreo> CreaAlmacenImap(std::string url, OpcionesCorreo opciones);
std::unique_ptr<SalidaCorreo> CreaSalidaSmtp(std::string url, OpcionesCorreo opciones);
// Writes every mail whole into the Maildir's new/ (created when missing).
std::unique_ptr<SalidaCorreo> CreaSalidaMaildir(std::string carpeta);

// One header field of a mail: its name and its value.
using CampoCabecera = std::pair<std::string, std::string>;

// One mail read: its fields and attachments.
class MensajeMime;

class SesionCorreo {
 public:
  // The session of a working folder: its profile is read at sign-on.
  explicit SesionCorreo(std::string carpetaTrabajo, OpcionesCorreo opciones = {});
  // A session over a given store and way out (no profile).
  SesionCorreo(std::unique_ptr<AlmacenCorreo> almacen, std::unique_ptr<SalidaCorreo> salida, std::string remitente);
  ~SesionCorreo();
  SesionCorreo(const SesionCorreo&) = delete;
  SesionCorreo& operator=(const SesionCorreo&) = delete;

  // Sign on: reads the profile and opens the store. False: UltimoError().
  bool IniciarSesion();
  // Sign off; forgets the snapshot.
  void CerrarSesion();
  bool SesionIniciada() const;
  // A warning for the operator found at sign-on (AvisoNetrc, when the
  // profile names a server); empty when there is none.
  const std::string& AvisoSeguridad() const { return aviso_; }

  // Snapshot of the unread mails of the inbox (nothing is marked read).
  bool LeerNoLeidos();
  int NumeroCorreos() const;
  // Selects mail i of the snapshot (reads it on first use); -1 selects none.
  bool SeleccionarCorreo(int indice);
  int IndiceCorreo() const;
  // The first recipient of mail i of the snapshot, read from its header
  // alone: a mail for another mailbox is never read whole. The address of
  // the mail's fields when it has been read already; false with
  // UltimoError() when the header cannot be read. Selects nothing.
  bool DestinatarioCorreo(int indice, std::string& destinatario);

  // Fields of the selected mail; empty (0) with no mail selected.
  std::string Asunto() const;
  std::string NombreRemitente() const;  // the address when the mail gives no name
  std::string DireccionRemitente() const;
  std::string DireccionDestinatario() const;  // the first recipient
  std::time_t FechaRecibido() const;          // arrival; the Date header when the store has none
  // What tells this mail from every other one in any session: the SHA-256
  // (hex) of its bytes as the store keeps them. Two sendings of one log are
  // two mails (their Date and Message-Id differ).
  std::string IdentidadCorreo() const;
  // The value of the first header field of that name (found without
  // regard to case), unfolded, control characters as blanks; nullopt when
  // the mail has none.
  std::optional<std::string> Cabecera(std::string_view nombre) const;
  // The values of every header field of that name, in order (each as
  // Cabecera gives it); empty when the mail has none.
  std::vector<std::string> Cabeceras(std::string_view nombre) const;
  int NumeroAdjuntos() const;
  std::string NombreAdjunto(int indice) const;  // as sent, decoded
  // Writes attachment i, decoded, to a file (replacing it).
  bool GuardarAdjunto(int indice, const std::string& rutaFichero);
  // Writes attachment i into a folder under its name reduced to a plain file
  // name (plataforma::NombreSeguro); the path written goes to *ruta (an
  // existing file whose name differs only in letter case is the one replaced).
  bool GuardarAdjuntoEnCarpeta(int indice, const std::string& carpeta, std::string* ruta);

  // Why the selected mail can never be taken in (over a limit of the mail
  // layer, or a structure GMime cannot read), in Spanish; empty when it can.
  // A refused mail gives the fields its header shows and no attachment.
  std::string MotivoRechazo() const;

  // Deletes the selected mail from the store and from the snapshot; nothing
  // is selected afterwards.
  bool BorrarCorreo();
  // Moves the selected mail into kCarpetaRechazados and out of the snapshot;
  // nothing is selected afterwards.
  bool ApartarCorreo();

  // Composes and sends a plain-text mail to one recipient, no receipt
  // asked; `cabeceras` are added to the mail's head (ComponeCorreo).
  bool EnviarMensaje(const std::string& destinatario, const std::string& asunto, const std::string& texto,
                     const std::vector<CampoCabecera>& cabeceras = {});
  // Sends a mail composed already (ComponeCorreo), byte for byte, from
  // `remitente` to one recipient: an answer kept while the way out failed.
  bool EnviarCompuesto(const std::string& remitente, const std::string& destinatario, const std::string& mensaje);
  // The sender address of every mail the session sends (known once signed
  // on when it comes from the profile).
  const std::string& Remitente() const { return remitente_; }

  // The error of the last call that failed. One whose store dropped its
  // connection (ErrorCorreo::sinConexion) has ended the session as well:
  // SesionIniciada() is false and the snapshot empty.
  const ErrorCorreo& UltimoError() const { return error_; }

 private:
  struct Entrada;
  bool Falla(int numero, std::string descripcion);
  bool Falla(const ErrorCorreo& error);
  // Closes the store and forgets the snapshot: the session is signed off.
  void CierraAlmacen();
  bool CargaSeleccionado();
  // Takes the selected mail out of the store by `quita` and out of the snapshot.
  bool QuitaSeleccionado(const std::function<bool(const std::string&, ErrorCorreo&)>& quita);
  // Runs a call to the store or the way out through opciones_.ejecuta.
  bool Espera(const std::function<bool()>& llamada);

  std::string carpetaTrabajo_;
  OpcionesCorreo opciones_;
  bool desdePerfil_ = true;
  bool iniciada_ = false;
  std::unique_ptr<AlmacenCorreo> almacen_;
  std::unique_ptr<SalidaCorreo> salida_;
  std::string remitente_;
  std::vector<std::unique_ptr<Entrada>> correos_;
  int indice_ = -1;
  std::unique_ptr<MensajeMime> mensaje_;  // the selected mail, whole
  ErrorCorreo error_;
  std::string aviso_;
};

// Composes a plain-text mail with GMime: From (when remitente is not empty),
// To, Subject, Date, Message-Id, text/plain body in the narrowest charset
// that holds it (us-ascii, iso-8859-1 or utf-8) and a 7-bit transfer
// encoding. Lines end in CR LF when crlf, else LF. Texts that are not valid
// UTF-8 are taken as Windows-1252. `cabeceras` are added after those, each
// value on one line (control characters as blanks).
std::string ComponeCorreo(const std::string& remitente, const std::string& destinatario, const std::string& asunto,
                          const std::string& texto, bool crlf, const std::vector<CampoCabecera>& cabeceras = {});
// A recipient address we may hand to a server: one bare addr-spec, no
// blanks, controls or address punctuation.
bool DireccionValida(const std::string& direccion);

}  // namespace plataforma::correo
