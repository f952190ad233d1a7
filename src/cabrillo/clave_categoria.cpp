/*
 * Builds the category key and callsign of a participant from a Cabrillo log header, and reads the
 * first category value of a log. LectorLog hands out stored lines in order. LeeCategoria and
 * LeeCabeceraCabrillo both read from the reader's current position, so a reader one of them has
 * used is left past the lines it consumed. LeeCabeceraCabrillo takes a version from the first line
 * and gathers the category values into a Valores record up to the first QSO or END-OF-LOG line. It
 * then maps old operator words, appends the groups that the contest's summary row marks
 * applicable, and lets the contest's key rule replace the result. The overload that takes a
 * context reads that summary row from the database and delegates.
 */
#include "cabrillo/clave_categoria.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "cabrillo/contexto_concurso.h"
#include "cabrillo/entorno_validacion.h"
#include "cabrillo/lectura.h"
#include "cabrillo/lectura_concurso.h"
#include "cabrillo/verificacion_cabecera.h"
#include "common/paises.h"
#include "database/concursos_especiales.h"
#include "plataforma/lenguaje.h"
#include "plataforma/texto.h"

namespace cabrillo {

namespace {

using plataforma::Like;
using plataforma::Recorta;

// The text after the first ":" of a line, trimmed, case kept; the whole
// line trimmed when it has no ":".
std::string TrasDosPuntos(std::string_view linea) {
  // Only the first ":" splits, so later colons stay in the value: "CALLSIGN:  abc " gives "abc".
  const std::size_t p = linea.find(':');
  return Recorta(p == std::string_view::npos ? linea : linea.substr(p + 1));
}

// The category values of one header, each empty when the log gives none; the key appends them in
// the order of the table in LeeCabeceraCabrillo, not in this order.
struct Valores {
  std::string operador, banda, potencia, modo, asistido, transmisor, estacion, tiempo, overlay;
  std::string septimo;  // `ReglaClave::Insular`: token 7 of the first QSO line
};

// Old operator words, by exact comparison.
void TraduceOperadorAntiguo(Valores& v) {
  // Runs on every log after any version 2.0 translation, so words that translation already
  // produced pass through unchanged; comparisons are exact and case-sensitive, so "fija" stays as
  // written.
  if (v.operador == "MONO-OPERADOR" || v.operador == "FIJA") {
    v.operador = "SINGLE-OP";
  } else if (v.operador == "MONO-PORTABLE") {
    v.operador = "SINGLE-OP";
    v.estacion = "PORTABLE";
  } else if (v.operador == "MULTI-OPERADOR") {
    v.operador = "MULTI-OP";
  } else if (v.operador == "MULTI-PORTABLE") {
    v.operador = "MULTI-OP";
    v.estacion = "PORTABLE";
  } else if (v.operador == "CONTROL") {
    v.operador = "CHECKLOG";
  }
}

// Version 2.0 operator words that carry a transmitter or station value.
void TraduceOperadorV2(Valores& v) {
  // Used only right after a version 2.0 CATEGORY line is split; "MULTI-MULTI" leaves the
  // transmitter value as it was.
  if (v.operador == "MULTI-ONE") {
    v.operador = "MULTI-OP";
    v.transmisor = "ONE";
  } else if (v.operador == "MULTI-TWO") {
    v.operador = "MULTI-OP";
    v.transmisor = "TWO";
  } else if (v.operador == "MULTI-MULTI") {
    v.operador = "MULTI-OP";
  } else if (v.operador == "MULTI-LIMITED") {
    v.operador = "MULTI-OP";
    v.transmisor = "LIMITED";
  } else if (v.operador == "MULTI-UNLIMITED") {
    v.operador = "MULTI-OP";
    v.transmisor = "UNLIMITED";
  } else if (v.operador == "SINGLE-OP-PORTABLE") {
    v.operador = "SINGLE-OP";
    v.estacion = "PORTABLE";
  }
}

std::string PaisDe(const TablasPaises* paises, const std::string& indicativo) {
  return PaisDeIndicativo(paises, indicativo);
}

std::string DistritoDe(const TablasPaises* paises, const std::string& indicativo) {
  std::string prefijo, distrito;
  // An over-long call gets an empty district with no lookup, so a district key then ends in
  // "Distrito " with nothing after it.
  if (indicativo.size() > kLongitudMaximaIndicativo) return distrito;
  ObtienePrefijoYDistrito(PaisesRequeridos(paises), indicativo, prefijo, distrito);
  return distrito;
}

}  // namespace

// The whole file is read here; afterwards the reader only walks the stored lines.
LectorLog LectorLog::Abre(const std::string& ruta) { return LectorLog(plataforma::LeerLineas(ruta)); }

bool LectorLog::LeeLinea(std::string& linea) {
  if (Fin()) return false;
  // Post-increment: the current line is returned and the reader moves one on, so Fin() becomes
  // true after the last line.
  linea = lineas_[siguiente_++];
  return true;
}

void LeeCategoria(LectorLog& log, std::string& valor) {
  std::string linea;
  while (log.LeeLinea(linea)) {
    // Lines are tested untrimmed and with case, and the reader stops just past the match.
    if (Like(linea, "CATEGORY:*") || Like(linea, "CATEGORY-OPERATOR:*")) {
      ObtieneValorParametro(linea, valor);
      return;
    }
  }
}

void LeeCabeceraCabrillo(LectorLog& log, const ConcursoClave& concurso, std::string& clave,
                         std::string& indicativo) {
  const std::string_view nombre = concurso.nombre;
  const concursos::ReglaClave regla = concursos::ClaveDe(nombre);
  Valores v;
  std::string linea;
  std::string version;
  // The first line counts as the version line whatever its label: "START-OF-LOG: 3.0" gives "3.0".
  // Any other version skips the loop, so the key is built from empty values and only the contest
  // rules below can give it words.
  if (log.LeeLinea(linea)) version = TrasDosPuntos(linea);
  const bool v2 = version == "2.0";
  const bool v3 = version == "3.0";

  if (v2 || v3) {
    while (log.LeeLinea(linea)) {
      // Only the QSO and END-OF-LOG tests use the trimmed line; the labels below are matched on
      // the raw line, so a header line with leading blanks is ignored.
      const std::string recortada = Recorta(linea);
      if (Like(recortada, "END-OF-LOG:*")) break;
      if (Like(recortada, "QSO:*")) {
        if (regla == concursos::ReglaClave::Insular) {
          // Five reads leave the fifth field, the own call in the order frequency, mode, date,
          // time, call, in `indicativo`; two more leave the seventh field in `septimo`.
          std::int64_t posicion = 5;
          for (int i = 1; i <= 5; ++i) ObtieneSiguienteCampo(linea, posicion, indicativo);
          for (int i = 6; i <= 7; ++i) ObtieneSiguienteCampo(linea, posicion, v.septimo);
        }
        // The first QSO line ends the header for every contest, not only Insular ones.
        break;
      }
      // Both versions take CALLSIGN lines; a later one overwrites an earlier one.
      if (Like(linea, "CALLSIGN:*")) {
        indicativo = TrasDosPuntos(linea);
      } else if (v2) {
        if (Like(linea, "CATEGORY:*")) {
          DesglosaCategoriaCabrillo(linea, v.operador, v.banda, v.potencia, v.modo, v.estacion);
          TraduceOperadorV2(v);
        }
      } else if (Like(linea, "CATEGORY-OPERATOR:*")) {
        v.operador = TrasDosPuntos(linea);
        // This return comes before any CALLSIGN line that follows, so `indicativo` may keep the
        // caller's value; the key keeps the value's case and skips every later step.
        if (regla == concursos::ReglaClave::OperadorEscrito) {
          // The key of this contest is the operator value as written.
          clave = v.operador;
          return;
        }
      } else if (Like(linea, "CATEGORY-BAND:*")) {
        v.banda = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-POWER:*")) {
        v.potencia = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-MODE:*")) {
        v.modo = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-TRANSMITTER:*")) {
        v.transmisor = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-STATION:*")) {
        v.estacion = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-TIME:*")) {
        v.tiempo = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-OVERLAY:*")) {
        v.overlay = TrasDosPuntos(linea);
      } else if (Like(linea, "CATEGORY-ASSISTED:*")) {
        v.asistido = TrasDosPuntos(linea);
      }
    }
  }

  TraduceOperadorAntiguo(v);

  // Key words are upper-cased here; the values in `v` keep their case.
  clave = plataforma::Mayusculas(v.operador);
  if (const FilaResumenCabrillo* r = concurso.resumen) {
    // Pointers to members pair each "not applicable" switch with its value. Example: operator
    // "single-op", band "20M" and power "low", with band and power applicable, give "SINGLE-OP 20M
    // LOW".
    const std::pair<const Logico FilaResumenCabrillo::*, const std::string*> grupos[] = {
        {&FilaResumenCabrillo::BandaNoAplicable, &v.banda},
        {&FilaResumenCabrillo::PotenciaNoAplicable, &v.potencia},
        {&FilaResumenCabrillo::ModoNoAplicable, &v.modo},
        {&FilaResumenCabrillo::AsistidoNoAplicable, &v.asistido},
        {&FilaResumenCabrillo::TxNoAplicable, &v.transmisor},
        {&FilaResumenCabrillo::TipoEstacionNoAplicable, &v.estacion},
        {&FilaResumenCabrillo::TimeNoAplicable, &v.tiempo},
        {&FilaResumenCabrillo::OverlayNoAplicable, &v.overlay},
    };
    // A group is added only when its switch is false and the log gave a value.
    for (const auto& [interruptor, valor] : grupos)
      if (EsFalso(r->*interruptor) && !valor->empty()) clave += " " + plataforma::Mayusculas(*valor);
  }

  // Only the bare key "SINGLE-OP" changes, so a key that already has group words keeps them.
  if (concursos::Tiene(nombre, &concursos::PerfilConcurso::estacion_fija) && clave == "SINGLE-OP")
    clave = "SINGLE-OP FIXED";

  // This returns before the contest rules, so a checklog never gets an Insular, EA3 or club key.
  if (Like(clave, "CHECKLOG*")) {
    clave = "CHECKLOG";
    return;
  }

  // The order of the tests matters: an EA8 call whose seventh field is "LP" is ranked under "LP"
  // even when it is the special station.
  if (regla == concursos::ReglaClave::Insular) {
    const std::string pais = PaisDe(concurso.paises, indicativo);
    if (pais == "EA6" || pais == "EA" || pais == "EA9")
      clave = " 3.- Nacional Distrito " + DistritoDe(concurso.paises, indicativo);
    else if (pais == "EA8" && v.septimo == "LP")
      clave = " 5.- Regional Estaciones LP ";
    else if (pais == "EA8" && indicativo == concursos::EstacionEspecialDe(nombre))
      clave = " 1.- Estación Especial ";
    else if (pais == "EA8")
      clave = " 2.- Regional Distrito " + pais;
    else
      clave = " 4.- Internacional";
  } else if (regla == concursos::ReglaClave::Ea3) {
    clave = Like(indicativo, "??3*") && PaisDe(concurso.paises, indicativo) == "EA" ? "ESTACIÓN EA3"
                                                                                    : "ESTACIÓN NO EA3";
  } else if (regla == concursos::ReglaClave::SociosDelClub) {
    // The club's members are not kept: no log gets the members' key.
    if (Like(PaisDe(concurso.paises, indicativo), "EA*"))
      clave = indicativo == concursos::EstacionEspecialDe(nombre)
                  ? " ESTACIÓN ESPECIAL"
                  : " EA Distrito " + DistritoDe(concurso.paises, indicativo);
    else
      clave = " ESTACIÓN DX";
  }
}

void LeeCabeceraCabrillo(const ContextoConcurso& contexto, dao::Database& base, LectorLog& log, std::string& clave,
                         std::string& indicativo) {
  // With no row, `resumen` is null, and the key holds the operator value alone; `fila` outlives
  // the call below, which keeps its pointer valid.
  const std::optional<FilaResumenCabrillo> fila = LeeFilaResumenCabrillo(base, contexto.NumeroConcursoActual);
  const ConcursoClave concurso{contexto.NombreConcurso, fila ? &*fila : nullptr, contexto.Paises.get()};
  LeeCabeceraCabrillo(log, concurso, clave, indicativo);
}

}  // namespace cabrillo
