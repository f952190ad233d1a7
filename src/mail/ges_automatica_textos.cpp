/*
 * Builds the texts the mail window shows: the prompts before and after intake without
 * notifications, the login failure message, the viewer's caption and folder for a chosen line of a
 * list, the note on a mail profile with no outgoing server, and the counts of incidents and
 * pending answers. Each function only composes strings and reads no state.
 */
#include "mail/ges_automatica_textos.h"

#include "plataforma/texto.h"

namespace mail {

std::string TextoAdvertenciaSinNotificaciones() {
  return "Tiene activada la opción de NO ENVIAR NOTIFICACIONES\r\n\r\n"
         "Esta opción es para usar en pruebas con los E-MAIL ya recibidos y marcados como NO LEIDOS\r\n\r\n"
         "Deberá tener el MODEM-ROUTER apagado o el cable de INTERNET desconectado, ya que en caso contrario "
         "puede llegar un E-MAIL con un LOG que sería procesado pero sin enviar NINGUNA notificación al "
         "concursante\r\n\r\n"
         "Si no está seguro de lo que hace pulse CANCELAR";
}

std::string TextoReconexion() {
  return "Si ha apagado el MODEM-ROUTER o desconectado el cable internet debe conectarlo ahora\r\n\r\n"
         "¿Está todo conectado?";
}

std::string TextoFalloInicioSesion(const plataforma::correo::ErrorCorreo& error) {
  return ".- ERROR de inicio de sesión: " + error.descripcion + "-Error:" + std::to_string(error.numero) +
         "\r\n.- Debe reiniciar el PC y NO ejecutar el gestor de correo cuando vaya ejecutar el Programa";
}

namespace {

// One row per list of the edition. VisorDeFichero uses the first row whose list matches.
struct FilaVisor {
  ListaEdicion lista;
  bool mayusculas;             // the caption is built from the upper-cased line
  std::string_view extension;  // sought at its first occurrence
  std::string_view titulo;
  std::string_view tituloSinExtension;  // empty: the same caption text
};

constexpr FilaVisor kVisores[] = {
    {ListaEdicion::Manuales, true, ".LOG", "Fichero INSERTADO MANUALMENTE de ", ""},
    {ListaEdicion::Recibidos, true, ".LOG", "Fichero CABRILLO RECIBIDO de ", "Fichero INSERTADO MANUALMENTE de "},
    {ListaEdicion::Errores, false, ".ERR", "Fichero de ERRORES de ", ""},
    {ListaEdicion::Confirmaciones, false, ".OK", "Fichero de CONFIRMACIÓN de ", ""},
    {ListaEdicion::Validas, true, ".LOG", "Lista VÁLIDA de ", ""},
    {ListaEdicion::Admitidas, true, ".LOG", "Lista ADMITIDA de ", ""},
};

}  // namespace

// Upper-casing the line when `mayusculas` is set lets ".LOG" match any case, and the caption keeps
// the text before the extension. For Recibidos, "ea4abc.log" gives "EA4ABC.LOG", p=6, so the
// caption is "Fichero CABRILLO RECIBIDO de EA4ABC". "EA4ABC" with no extension gets "Fichero
// INSERTADO MANUALMENTE de EA4ABC". Returns false, leaving `visor` unchanged, for a list with no
// row.
bool VisorDeFichero(ListaEdicion lista, const std::string& linea, VisorFichero& visor) {
  for (const FilaVisor& f : kVisores) {
    if (f.lista != lista) continue;
    const std::string texto = f.mayusculas ? plataforma::Mayusculas(linea) : linea;
    const std::size_t p = texto.find(f.extension);
    if (p != std::string::npos)
      visor.titulo = std::string(f.titulo) + texto.substr(0, p);
    else
      visor.titulo = std::string(f.tituloSinExtension.empty() ? f.titulo : f.tituloSinExtension) + texto;
    visor.carpeta = CarpetaDeLista(f.lista);
    return true;
  }
  return false;
}

std::string TextoPerfilCorreo(const plataforma::correo::PerfilCorreo& perfil) {
  // With an outgoing server set there is nothing to warn about, so the caller gets an empty
  // string.
  if (!perfil.smtp.empty()) return {};
  std::string texto = "PerfilCorreo.txt no tiene servidor de salida (Smtp=): las respuestas se guardan en " +
                      std::string(plataforma::correo::kCarpetaSalida) + "/ y no se envían";
  if (perfil.remitente.empty()) texto += ", y sin remitente (From:) mientras Remitente= esté vacío";
  return texto + ".";
}

std::string TextoCuentaIncidencias(std::size_t total) {
  // Only exactly one takes the singular: 1 gives "1 Incidencia", 0 gives "0 Incidencias".
  return std::to_string(total) + (total == 1 ? " Incidencia" : " Incidencias");
}

std::string TextoRespuestasPendientes(std::size_t pendientes) {
  return std::to_string(pendientes) +
         (pendientes == 1 ? " Respuesta pendiente de envío" : " Respuestas pendientes de envío");
}

}  // namespace mail
