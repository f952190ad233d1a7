// Mail parsing and composing through GMime 3.
#include "plataforma/correo/mime.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "plataforma/rutas.h"
#include "plataforma/texto.h"

namespace plataforma::correo {

namespace {

// Gives the C string as a std::string, or an empty string when the pointer is null.
std::string Texto(const char* s) { return s ? std::string(s) : std::string(); }

// The first mailbox of an address list, looking inside groups.
InternetAddressMailbox* PrimerBuzon(InternetAddressList* lista) {
  // Searches the list in order and returns the first plain mailbox. A group is searched
  // recursively, and a group with no mailbox is passed over. A null list, or a list with no
  // mailbox anywhere, gives nullptr.
  if (!lista) return nullptr;
  int n = internet_address_list_length(lista);
  for (int i = 0; i < n; ++i) {
    InternetAddress* a = internet_address_list_get_address(lista, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(a)) return INTERNET_ADDRESS_MAILBOX(a);
    if (INTERNET_ADDRESS_IS_GROUP(a)) {
      InternetAddressMailbox* b = PrimerBuzon(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(a)));
      if (b) return b;
    }
  }
  return nullptr;
}

// Two parallel vectors filled together, one entry each per collected part, so index i names the
// same attachment in both.
struct Recogida {
  std::vector<void*>* partes;
  std::vector<std::string>* nombres;
};

// True only when the part has a Content-Disposition and GMime classes it as an attachment. A part
// with no disposition is not one.
bool EsAdjunto(GMimeObject* parte) {
  GMimeContentDisposition* d = g_mime_object_get_content_disposition(parte);
  return d && g_mime_content_disposition_is_attachment(d);
}

// Callback for g_mime_message_foreach. A leaf part is collected when it has a file name or an
// attachment disposition. An embedded message is collected only with an attachment disposition,
// and its name comes from the disposition's filename, else the type's name parameter. Multipart
// containers match neither branch. The pointers are stored raw, with no reference taken here, so
// they are tied to the message kept in mensaje_.
void RecogeAdjunto(GMimeObject* /*padre*/, GMimeObject* parte, gpointer datos) {
  auto* r = static_cast<Recogida*>(datos);
  if (GMIME_IS_PART(parte)) {
    const char* nombre = g_mime_part_get_filename(GMIME_PART(parte));
    if (!nombre && !EsAdjunto(parte)) return;  // the mail's own text
    r->partes->push_back(parte);
    r->nombres->push_back(UnaLinea(nombre));
  } else if (GMIME_IS_MESSAGE_PART(parte) && EsAdjunto(parte)) {
    const char* nombre = g_mime_object_get_content_disposition_parameter(parte, "filename");
    if (!nombre) nombre = g_mime_object_get_content_type_parameter(parte, "name");
    r->partes->push_back(parte);
    r->nombres->push_back(UnaLinea(nombre));
  }
}

// ASCII comparison ignoring case through std::tolower on unsigned chars; views of different length
// never match.
bool IgualSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Plain scan from `desde`, testing every position. It gives npos when `buscado` is longer than
// what is left.
std::size_t BuscaSinCaso(std::string_view texto, std::string_view buscado, std::size_t desde = 0) {
  for (std::size_t i = desde; i + buscado.size() <= texto.size(); ++i)
    if (IgualSinCaso(texto.substr(i, buscado.size()), buscado)) return i;
  return std::string_view::npos;
}

// Trims only at the end, and only spaces, tabs and CR.
std::string_view SinBlancosFinales(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// What a Content-Type field says about the structure: a message inside (its
// body starts with another header) and the boundary of a multipart.
struct TipoContenido {
  bool mensaje = false;
  // Set by "boundary*", whose value is never parsed, so the caller must treat any "--" line as a
  // boundary.
  bool fronteraCodificada = false;  // boundary*=: any "--" line may be one
  std::string frontera;
};

// `mensaje` holds when the first non-blank 8 bytes are "message/" in any case. Every "boundary"
// substring is examined, and the last non-empty value wins. A quoted value undoes backslash
// escapes, and an unclosed quote runs to the end. An unquoted value stops at ';', space or tab.
// Example: `multipart/mixed; boundary="a\"b"` gives frontera `a"b`.
TipoContenido LeeTipo(std::string_view valor) {
  TipoContenido t;
  std::size_t p = valor.find_first_not_of(" \t");
  t.mensaje = p != std::string_view::npos && BuscaSinCaso(valor.substr(p, 8), "message/") == 0;
  for (std::size_t b = BuscaSinCaso(valor, "boundary"); b != std::string_view::npos;
       b = BuscaSinCaso(valor, "boundary", b + 8)) {
    std::size_t q = valor.find_first_not_of(" \t", b + 8);
    if (q == std::string_view::npos) break;
    if (valor[q] == '*') {
      t.fronteraCodificada = true;
      continue;
    }
    if (valor[q] != '=') continue;
    q = valor.find_first_not_of(" \t", q + 1);
    if (q == std::string_view::npos) break;
    std::string f;
    if (valor[q] == '"') {
      for (++q; q < valor.size() && valor[q] != '"'; ++q) {
        if (valor[q] == '\\' && q + 1 < valor.size()) ++q;
        f += valor[q];
      }
    } else {
      while (q < valor.size() && valor[q] != ';' && valor[q] != ' ' && valor[q] != '\t') f += valor[q++];
    }
    if (!f.empty()) t.frontera = std::move(f);
  }
  return t;
}

// The start of a mail's first header, at most 64 KB and 1000 fields, cut at
// a line end: enough for the sender of a refused mail.
std::string_view PrincipioCabecera(std::string_view bytes) {
  // Stops at a line with no LF, at a line ending past 64 KB, at a line blank after trimming, or at
  // the 1001st field. Continuation lines are not counted as fields. Example: "From: a\r\nSubject:
  // b\r\n\r\nbody" gives its first 20 bytes, up to and including the second LF.
  constexpr std::size_t kBytes = 64 * 1024, kCampos = 1000;
  std::size_t fin = 0, campos = 0;
  while (fin < bytes.size()) {
    const std::size_t nl = bytes.find('\n', fin);
    if (nl == std::string_view::npos || nl + 1 > kBytes) break;
    const std::string_view linea = SinBlancosFinales(bytes.substr(fin, nl - fin));
    if (linea.empty()) break;
    if (linea[0] != ' ' && linea[0] != '\t' && ++campos > kCampos) break;
    fin = nl + 1;
  }
  return bytes.substr(0, fin);
}

}  // namespace

// Scans the raw bytes line by line, before GMime sees them, and returns the reason for refusal, or
// an empty string. Header bytes and fields are counted over every header in the mail, those of
// parts and embedded messages included. Boundaries from every Content-Type go into one set that is
// never emptied, so a boundary declared at any depth is recognised anywhere.
std::string ExaminaCorreo(std::string_view bytes) {
  std::size_t bytesCabeceras = 0, campos = 0, partes = 0;
  std::unordered_set<std::string> fronteras;
  bool cualquierFrontera = false;
  bool enCabecera = true;  // the mail starts with its header
  bool mensaje = false;    // the header in hand is that of a message inside
  std::string tipo;        // the Content-Type field in hand, unfolded
  bool enTipo = false;
  // Reads the Content-Type gathered so far, if any, and adds its boundary and flags to the
  // mail-wide state. It must run before a new field starts and at the header's end.
  auto cierraTipo = [&] {
    if (!enTipo) return;
    const TipoContenido t = LeeTipo(tipo);
    mensaje = mensaje || t.mensaje;
    cualquierFrontera = cualquierFrontera || t.fronteraCodificada;
    if (!t.frontera.empty()) fronteras.insert(t.frontera);
    tipo.clear();
    enTipo = false;
  };
  for (std::size_t inicio = 0; inicio < bytes.size();) {
    std::size_t nl = bytes.find('\n', inicio);
    if (nl == std::string_view::npos) nl = bytes.size();
    const std::string_view bruta = bytes.substr(inicio, nl - inicio);
    inicio = nl + 1;
    if (enCabecera) {
      // Only a line with nothing on it ends a header: GMime takes a line of
      // blanks for a field's continuation.
      const std::string_view linea = SinBlancosFinales(bruta);
      if (bruta.empty() || bruta == "\r") {
        // The header ends; a message inside starts with a header of its own.
        cierraTipo();
        enCabecera = mensaje;
        mensaje = false;
        continue;
      }
      bytesCabeceras += bruta.size() + 1;
      if (bytesCabeceras > kMaximoBytesCabeceras) return "sus cabeceras pasan de 1 MB";
      // A line that is blank after trimming or starts with a blank continues the previous field.
      // While Content-Type is being read, its continuation is appended only while the value is
      // under 4096 bytes.
      if (linea.empty() || linea[0] == ' ' || linea[0] == '\t') {
        if (enTipo && tipo.size() < 4096) tipo.append(linea);
        continue;
      }
      cierraTipo();
      if (++campos > kMaximoCamposCabeceras) return "sus cabeceras tienen más de 10000 campos";
      const std::size_t dos = linea.find(':');
      // Blanks before the colon are ignored, so "Content-Type :" counts as well.
      if (dos != std::string_view::npos && IgualSinCaso(SinBlancosFinales(linea.substr(0, dos)), "Content-Type")) {
        enTipo = true;
        tipo.assign(linea.substr(dos + 1, 4096));
      }
      continue;
    }
    // With boundary "abc", "--abc" opens a part and its header follows, and "--abc--" closes
    // without a header. Once a boundary*= was seen, every "--" line opens a part.
    if (bruta.size() < 2 || bruta[0] != '-' || bruta[1] != '-') continue;
    std::string_view f = SinBlancosFinales(bruta.substr(2));
    bool cierre = false;
    if (!cualquierFrontera && !fronteras.count(std::string(f))) {
      if (f.size() < 2 || f.substr(f.size() - 2) != "--" || !fronteras.count(std::string(f.substr(0, f.size() - 2))))
        continue;
      cierre = true;
    }
    if (++partes > kMaximoPartes) return "tiene más de 10000 partes";
    // After a boundary, the header of the next part (none after the last).
    enCabecera = !cierre;
    mensaje = false;
  }
  return {};
}

// Turns control bytes and DEL into spaces and keeps bytes from 0x80 up, so UTF-8 text passes
// unchanged. A null pointer gives an empty string.
std::string UnaLinea(const char* texto) {
  std::string s = Texto(texto);
  for (char& c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = ' ';
  }
  return s;
}

// A reason given by the caller skips ExaminaCorreo. A refused mail is parsed only up to
// PrincipioCabecera's cut, yet still yields subject, sender, recipient, header fields and date.
// Its attachments are never collected.
MensajeMime::MensajeMime(std::string_view bytes, std::string rechazo) : rechazo_(std::move(rechazo)) {
  g_mime_init();
  if (rechazo_.empty()) rechazo_ = ExaminaCorreo(bytes);
  // A refused mail is read no further than the start of its header.
  if (!rechazo_.empty()) bytes = PrincipioCabecera(bytes);
  GMimeStream* flujo = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
  GMimeParser* analizador = g_mime_parser_new_with_stream(flujo);
  GMimeMessage* m = g_mime_parser_construct_message(analizador, nullptr);
  g_object_unref(analizador);
  g_object_unref(flujo);
  // A reason the mail already has is kept; this one is set only when the parse fails on a mail not
  // refused before.
  if (!m) {
    if (rechazo_.empty()) rechazo_ = "no se puede leer su estructura";
    return;
  }
  mensaje_ = m;
  asunto_ = UnaLinea(g_mime_message_get_subject(m));
  if (InternetAddressMailbox* de = PrimerBuzon(g_mime_message_get_from(m))) {
    direccionRemitente_ = UnaLinea(internet_address_mailbox_get_addr(de));
    nombreRemitente_ = plataforma::Recorta(UnaLinea(internet_address_get_name(INTERNET_ADDRESS(de))));
  }
  // The sender's name falls back to the address when it is empty after trimming. The recipient is
  // the first mailbox of To, or of Cc when To has none.
  if (nombreRemitente_.empty()) nombreRemitente_ = direccionRemitente_;
  InternetAddressMailbox* para = PrimerBuzon(g_mime_message_get_to(m));
  if (!para) para = PrimerBuzon(g_mime_message_get_cc(m));
  if (para) direccionDestinatario_ = UnaLinea(internet_address_mailbox_get_addr(para));
  if (GMimeHeaderList* lista = g_mime_object_get_header_list(GMIME_OBJECT(m))) {
    const int n = g_mime_header_list_get_count(lista);
    // Every header field is kept in order, name and value made single-line. A negative count
    // reserves nothing.
    cabeceras_.reserve(static_cast<std::size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i)
      if (GMimeHeader* h = g_mime_header_list_get_header_at(lista, i))
        cabeceras_.emplace_back(UnaLinea(g_mime_header_get_name(h)), UnaLinea(g_mime_header_get_value(h)));
  }
  if (GDateTime* fecha = g_mime_message_get_date(m)) fecha_ = static_cast<std::time_t>(g_date_time_to_unix(fecha));
  if (!rechazo_.empty()) return;
  Recogida r{&partes_, &nombres_};
  g_mime_message_foreach(m, RecogeAdjunto, &r);
}

MensajeMime::~MensajeMime() {
  if (mensaje_) g_object_unref(static_cast<GMimeMessage*>(mensaje_));
}

// Writes to NombreTemporal(ruta), created with mode 0644 as masked by the umask, then renames it
// onto `ruta`. A failure at writing, flushing, closing or renaming removes the temporary file.
// Only a file renamed into place is passed to AnotaFicheroCreado.
bool MensajeMime::GuardaAdjunto(std::size_t i, const std::string& ruta, ErrorCorreo& error) const {
  if (i >= partes_.size()) {
    error = {kCorreoAdjuntoNoEncontrado, "El correo no tiene el adjunto " + std::to_string(i)};
    return false;
  }
  // Written beside its place and renamed into it: neither a full disk nor a
  // stop half-way leaves a cut-off attachment under its name, where it would
  // pass for the whole file.
  const std::string temporal = NombreTemporal(ruta);
  GError* fallo = nullptr;
  GMimeStream* fichero = g_mime_stream_fs_open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644, &fallo);
  if (!fichero) {
    error = {kCorreoFalloEscrituraAdjunto,
             "No se puede escribir el adjunto en " + ruta + ": " + (fallo ? fallo->message : "")};
    if (fallo) g_error_free(fallo);
    return false;
  }
  const long long escritos = EscribeAdjunto(i, fichero);
  bool bien = escritos >= 0 && g_mime_stream_flush(fichero) == 0 && g_mime_stream_close(fichero) == 0;
  g_object_unref(fichero);
  bien = bien && std::rename(temporal.c_str(), ruta.c_str()) == 0;
  if (!bien) {
    std::remove(temporal.c_str());
    error = {kCorreoFalloEscrituraAdjunto, "No se puede escribir el adjunto en " + ruta};
    return false;
  }
  AnotaFicheroCreado(ruta);
  return true;
}

// Needs i < partes_.size(), which both callers check first. A leaf part writes its data wrapper's
// content. An embedded message is written whole with default format options. It returns the byte
// count, negative on failure, and 0 when there is no content.
long long MensajeMime::EscribeAdjunto(std::size_t i, void* destino) const {
  auto* flujo = static_cast<GMimeStream*>(destino);
  auto* parte = static_cast<GMimeObject*>(partes_[i]);
  if (GMIME_IS_PART(parte)) {
    GMimeDataWrapper* contenido = g_mime_part_get_content(GMIME_PART(parte));
    return contenido ? g_mime_data_wrapper_write_to_stream(contenido, flujo) : 0;
  }
  GMimeMessage* interno = g_mime_message_part_get_message(GMIME_MESSAGE_PART(parte));
  return interno ? g_mime_object_write_to_stream(GMIME_OBJECT(interno), nullptr, flujo) : 0;
}

// `contenido` gets whatever was written even when the write fails, and false is still returned
// then.
bool MensajeMime::LeeAdjunto(std::size_t i, std::string& contenido, ErrorCorreo& error) const {
  if (i >= partes_.size()) {
    error = {kCorreoAdjuntoNoEncontrado, "El correo no tiene el adjunto " + std::to_string(i)};
    return false;
  }
  GMimeStream* flujo = g_mime_stream_mem_new();
  const long long escritos = EscribeAdjunto(i, flujo);
  GByteArray* datos = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(flujo));
  contenido.assign(reinterpret_cast<const char*>(datos->data), datos->len);
  g_object_unref(flujo);
  if (escritos < 0) {
    error = {kCorreoFalloEscrituraAdjunto, "No se puede leer el adjunto " + std::to_string(i)};
    return false;
  }
  return true;
}

// A coarse check: 1 to 254 bytes, exactly one '@' with text on both sides, and no blank, control
// byte, DEL or any of <>()[],;:"\. Bytes from 0x80 up pass. "a@b" passes, while "@b" and "a b@c"
// fail.
bool DireccionValida(const std::string& d) {
  if (d.empty() || d.size() > 254) return false;
  auto arroba = d.find('@');
  if (arroba == std::string::npos || arroba == 0 || arroba + 1 == d.size() ||
      d.find('@', arroba + 1) != std::string::npos)
    return false;
  for (unsigned char c : d) {
    if (c <= 0x20 || c == 0x7f) return false;
    if (std::string_view("<>()[],;:\"\\").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

std::string ComponeCorreo(const std::string& remitente, const std::string& destinatario, const std::string& asunto,
                          const std::string& texto, bool crlf, const std::vector<CampoCabecera>& cabeceras) {
  g_mime_init();
  // Text that is not valid UTF-8 is taken as Windows-1252 and converted.
  auto utf8 = [](const std::string& s) {
    return g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr) ? s : plataforma::DesdeWindows1252(s);
  };
  // The body goes in with LF line ends; the writer puts the ones asked for.
  std::string cuerpo;
  std::string t = utf8(texto);
  cuerpo.reserve(t.size());
  // CR LF and a lone CR both become LF: "a\r\nb\rc" gives "a\nb\nc".
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      cuerpo += '\n';
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      cuerpo += t[i];
    }
  }

  GMimeMessage* m = g_mime_message_new(TRUE);
  // From is added only for a non-empty sender, and To always.
  if (!remitente.empty()) g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_FROM, nullptr, remitente.c_str());
  g_mime_message_add_mailbox(m, GMIME_ADDRESS_TYPE_TO, nullptr, destinatario.c_str());
  g_mime_message_set_subject(m, UnaLinea(utf8(asunto).c_str()).c_str(), "utf-8");
  GDateTime* ahora = g_date_time_new_now_local();
  g_mime_message_set_date(m, ahora);
  g_date_time_unref(ahora);
  // The Message-Id domain is what follows the sender's last '@', or "localhost" when there is none
  // or nothing follows it.
  std::string dominio = "localhost";
  if (auto arroba = remitente.rfind('@'); arroba != std::string::npos && arroba + 1 < remitente.size())
    dominio = remitente.substr(arroba + 1);
  char* id = g_mime_utils_generate_message_id(dominio.c_str());
  g_mime_message_set_message_id(m, id);
  g_free(id);
  // The extra fields come after the standard ones, with names and values passed through UnaLinea
  // so neither carries a line break.
  for (const auto& [nombre, valor] : cabeceras)
    g_mime_object_append_header(GMIME_OBJECT(m), UnaLinea(nombre.c_str()).c_str(), UnaLinea(valor.c_str()).c_str(),
                                nullptr);

  GMimeTextPart* parte = g_mime_text_part_new_with_subtype("plain");
  g_mime_text_part_set_text(parte, cuerpo.c_str());
  // GMime picks the part's transfer encoding under a 7-bit constraint.
  g_mime_part_set_content_encoding(
      GMIME_PART(parte), g_mime_part_get_best_content_encoding(GMIME_PART(parte), GMIME_ENCODING_CONSTRAINT_7BIT));
  g_mime_message_set_mime_part(m, GMIME_OBJECT(parte));
  g_object_unref(parte);

  GMimeFormatOptions* formato = g_mime_format_options_new();
  // Line ends are written as CR LF when `crlf` is set, and as LF otherwise.
  g_mime_format_options_set_newline_format(formato, crlf ? GMIME_NEWLINE_FORMAT_DOS : GMIME_NEWLINE_FORMAT_UNIX);
  GMimeStream* flujo = g_mime_stream_mem_new();
  g_mime_object_write_to_stream(GMIME_OBJECT(m), formato, flujo);
  GByteArray* datos = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(flujo));
  std::string salida(reinterpret_cast<const char*>(datos->data), datos->len);
  g_object_unref(flujo);
  g_mime_format_options_free(formato);
  g_object_unref(m);
  return salida;
}

// Returns the offset just past the first blank line ("\n\n" or "\n\r\n"), or npos. Example: "A:
// b\r\n\r\nbody" gives 8, where "body" starts. Each match begins at an LF at or after `desde`, so
// a blank line at offset 0 is not found. LeerCabecera restarts 3 bytes before the end, which finds
// a blank line split across two reads.
std::size_t FinCabecera(std::string_view bytes, std::size_t desde) {
  for (std::size_t p = bytes.find('\n', desde); p != std::string_view::npos; p = bytes.find('\n', p + 1)) {
    if (p + 1 < bytes.size() && bytes[p + 1] == '\n') return p + 2;
    if (p + 2 < bytes.size() && bytes[p + 1] == '\r' && bytes[p + 2] == '\n') return p + 3;
  }
  return std::string_view::npos;
}

}  // namespace plataforma::correo
