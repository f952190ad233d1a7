/*
 * Applies contest-specific rules to one QSO line of a Cabrillo log. AplicaReglaConcurso sends each
 * check point to one of seven checks. A check returns SinReglaEspecifica when the contest's
 * patterns, built from its name by PatronesDelNombre, give it no rule; otherwise it returns Cumple
 * or NoCumple, depending on whether a Regla wrote any error block to the line's report. The
 * sent-letters and sent-points checks keep a value in the line's memoria, which is shared across
 * lines, and compare later lines with it, so the first line checked sets the value the others must
 * match.
 */
#include "cabrillo/reglas_concurso.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

#include "award/municipios.h"
#include "cabrillo/comprobaciones_intercambio.h"
#include "plataforma/lenguaje.h"
#include "plataforma/texto.h"

namespace cabrillo {

namespace {

using concursos::ReglaLetras;
using plataforma::EsNumerico;
using plataforma::Like;

constexpr std::string_view kSiglasEnviadas = "Las SIGLAS enviadas no están permitidas";
constexpr std::string_view kSiglasRecibidas = "Las SIGLAS recibidas no están permitidas";

// Writes the blocks of one rule on one line and remembers whether it wrote
// any.
class Regla {
 public:
  explicit Regla(LineaQsoEnCurso& l) : l_(l) {}

  // Context lines follow the QSO line itself, so every block starts with the line being checked. A
  // rule may call this several times on one line, and each call writes its own block.
  void Bloque(std::initializer_list<std::string> contexto, int numero, std::string_view texto) {
    std::vector<std::string> lineas;
    lineas.reserve(contexto.size() + 1);
    lineas.emplace_back(l_.linea);
    for (const std::string& c : contexto) lineas.push_back(c);
    l_.informe.EscribeBloqueError(lineas, numero, texto);
    fallo_ = true;
  }
  // NoCumple as soon as one block was written, even if later tests on the same line passed.
  ResultadoReglaConcurso Resultado() const {
    return fallo_ ? ResultadoReglaConcurso::NoCumple : ResultadoReglaConcurso::Cumple;
  }

 private:
  LineaQsoEnCurso& l_;
  bool fallo_ = false;
};

// Copies a string_view so it can be joined to std::string values with +.
std::string S(std::string_view v) { return std::string(v); }

// A numeric points token as a 16-bit signed integer, rounded half to even;
// nullopt when the token is not numeric or its value does not fit.
std::optional<std::int16_t> Puntos(std::string_view token) {
  if (!EsNumerico(token)) return std::nullopt;
  const std::string copia = plataforma::Recorta(token);
  // strtod reads the trimmed copy, which is null-terminated where the view need not be. nearbyint
  // rounds under the current rounding mode, by default to nearest even, so 4.5 gives 4 and 5.5
  // gives 6.
  const double v = std::nearbyint(std::strtod(copia.c_str(), nullptr));
  // Written as a negated range test so a NaN also fails; 32768 or 40000 give nullopt.
  if (!(v >= -32768.0 && v <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

// Spain and Portugal are matched by pattern, so EA8 or CT3 count, while Andorra must be exactly
// C3.
bool EsPaisIberico(std::string_view pais) { return Like(pais, "CT*") || Like(pais, "EA*") || pais == "C3"; }

// Both stations of Spain, Portugal or Andorra.
ResultadoReglaConcurso PaisConcursante(LineaQsoEnCurso& l) {
  // Only contests whose name sets solo_ibericos get this check; for the others it reports no
  // specific rule.
  if (!l.patrones.solo_ibericos) return ResultadoReglaConcurso::SinReglaEspecifica;
  Regla r(l);
  const std::string& pais = l.pais_propio.Valor();
  if (!EsPaisIberico(pais))
    r.Bloque({"PAÍS CONCURSANTE: " + pais}, 40, "El Concursante no es una estación de España, Portugal o Andorra");
  return r.Resultado();
}

// Same test as PaisConcursante, applied to the worked station's country, with error 41.
ResultadoReglaConcurso PaisContacto(LineaQsoEnCurso& l) {
  if (!l.patrones.solo_ibericos) return ResultadoReglaConcurso::SinReglaEspecifica;
  Regla r(l);
  const std::string& pais = l.pais_trabajado.Valor();
  if (!EsPaisIberico(pais))
    r.Bloque({"PAÍS CONTACTO: " + pais}, 41, "El contacto no es una estación de España, Portugal o Andorra");
  return r.Resultado();
}

// A phone category works phone only.
ResultadoReglaConcurso Modo(LineaQsoEnCurso& l) {
  if (!l.patrones.modo_por_categoria) return ResultadoReglaConcurso::SinReglaEspecifica;
  Regla r(l);
  // Only categories matching *-PH are bound: a PH category with mode CW writes error 36, while any
  // other category accepts any mode.
  if (Like(l.categoria_operador, "*-PH") && l.modo != "PH")
    r.Bloque({"MODO: " + S(l.modo) + " - CATEGORIA: " + S(l.categoria_operador)}, 36,
             "El modo del QSO no se corresponde con la categoría del concursante");
  return r.Resultado();
}

// The sent letters, by the letters rule of the contest.
ResultadoReglaConcurso LetrasEnviadas(LineaQsoEnCurso& l) {
  const DatosConcursoLog& c = l.concurso;
  const ReglaLetras regla = l.patrones.letras;
  const std::string L(l.letras_enviadas);
  const std::string_view O = l.categoria_operador;
  Regla r(l);

  switch (regla) {
    // A serial number passes as it is; only a non-numeric value is looked up as an allowed sent
    // abbreviation.
    case ReglaLetras::SiglasONumero:
    case ReglaLetras::UrsRtty: {
      if (!EsNumerico(L) && !VerificaSiglasEnviadas(c, L)) r.Bloque({"SIGLAS: " + L}, 26, kSiglasEnviadas);
      break;
    }
    case ReglaLetras::OmYl: {
      // Only a valid OM or YL is remembered, and only the first one. With YL on the first valid
      // line, a later OM gives error 26 for mixing, while an invalid value never becomes the
      // reference.
      if (L != "OM" && L != "YL") {
        r.Bloque({"SIGLAS: " + L}, 26, "Las SIGLAS enviadas no están permitidas, se permite YL o OM ");
      } else if (l.memoria.SiglasEnviadasLog.empty()) {
        l.memoria.SiglasEnviadasLog = L;
      } else if (L != l.memoria.SiglasEnviadasLog) {
        r.Bloque({"SIGLAS: " + L}, 26, "Hay que enviar las mismas SIGLAS en todos los contactos ");
      }
      break;
    }
    case ReglaLetras::Andalucia: {
      // An own base call containing 7, with an own call that has no slash, must send special
      // abbreviations checked against that base call; any other station sends a serial number.
      if (Like(l.indicativo_propio_base, "*7*") && !Like(l.indicativo_propio, "*/*")) {
        if (!VerificaSiglasEnviadasEspeciales(c, L, l.indicativo_propio_base))
          r.Bloque({"SIGLAS: " + L}, 26, kSiglasEnviadas);
      } else if (!EsNumerico(L)) {
        r.Bloque({"Número Serie: " + L}, 25, "El NÚMERO SERIE enviado del QSO no es numérico.");
      }
      break;
    }
    case ReglaLetras::ReferenciaVg: {
      auto numero_serie = [&] {
        if (!EsNumerico(L)) r.Bloque({"CONTROL ENVIADO: " + L}, 30, "Falta el número serie enviado o no es correcto");
      };
      constexpr std::string_view kFaltaReferencia = "Falta referencia enviada o no es correcta.";
      // GENERAL sends a serial number. Other categories send a VG reference whose letters are
      // checked against the received-abbreviation list, and CHECKLOG may send a serial number
      // instead.
      if (O == "GENERAL") {
        numero_serie();
      } else {
        std::string letras, digitos;
        SeparaReferenciaVG(L, letras, digitos);
        // The digits of a sent reference are not tested.
        if (Like(L, "VG*")) {
          if (!VerificaSiglasRecibidas(c, letras)) r.Bloque({"CONTROL ENVIADO: " + L}, 30, kFaltaReferencia);
        } else if (O == "CHECKLOG") {
          numero_serie();
        } else {
          r.Bloque({"CONTROL ENVIADO: " + L}, 30, kFaltaReferencia);
        }
      }
      break;
    }
    case ReglaLetras::Die: {
      const std::string& pais = l.pais_propio.Valor();
      // Exact values here, unlike EsPaisIberico: an own country EA8 counts as not Iberian, so it
      // fits GENERAL-NO-EA.
      const bool pais_iberico = pais == "EA" || pais == "CT" || pais == "C3";
      // ISLA* and FARO categories must send a reference, so a numeric value is an error. The two
      // GENERAL categories must send a serial and match the country: GENERAL-PENINSULAR needs an
      // Iberian one, GENERAL-NO-EA any other. Other categories are not checked and give Cumple.
      if (Like(O, "ISLA*") || O == "FARO") {
        if (EsNumerico(L)) r.Bloque({"CONTROL ENVIADO: " + L}, 40, "No se ha enviado una REFERENCIA");
      } else if (O == "GENERAL-PENINSULAR" || O == "GENERAL-NO-EA") {
        const bool peninsular = O == "GENERAL-PENINSULAR";
        if (!EsNumerico(L))
          r.Bloque({"CONTROL ENVIADO: " + L}, 40, "El control enviado no es un NÚMERO SERIE ");
        else if (peninsular != pais_iberico)
          r.Bloque({"PAÍS CONCURSANTE: " + pais, "CATEGORÍA: " + S(O)}, 40,
                   "El QSO no se corresponde con la categoría del concursante");
      }
      break;
    }
    case ReglaLetras::SiglasOGuion: {
      if (L != "-" && !VerificaSiglasEnviadas(c, L))
        r.Bloque({"SIGLAS: " + L}, 30, "Las SIGLAS enviadas no son permitidas.");
      break;
    }
    case ReglaLetras::Dce: {
      const std::string S_ = S(l.categoria_estacion);
      auto referencia = [&] {
        r.Bloque({"CONTROL ENVIADO: " + L, "Tipo Estación: " + S_}, 30, "La REFERENCIA enviada no es correcta.");
      };
      // The station type is compared ignoring case here. An expedition sends a province followed
      // by exactly three digits, and both parts are tested, so one bad value can write two blocks.
      // Any other station type must send '-'.
      if (plataforma::Mayusculas(S_) == "EXPEDITION") {
        std::string provincia, resto;
        SeparaProvinciaLiteral(L, provincia, resto);
        if (!EsNumerico(resto) || plataforma::Longitud(resto) != 3) referencia();
        if (!VerificaSiglasEnviadas(c, provincia)) referencia();
      } else if (L != "-") {
        referencia();
      }
      // Unlike OmYl, the first value is remembered even when invalid, so a wrong first reference
      // makes every later line with a different value fail with error 35.
      if (l.memoria.ReferenciaEnviadaLog.empty())
        l.memoria.ReferenciaEnviadaLog = L;
      else if (L != l.memoria.ReferenciaEnviadaLog)
        r.Bloque({"CONTROL ENVIADO: " + L, "Tipo Estación: " + S_}, 35,
                 "NO se envía la misma REFERENCIA en TODOS los CONTACTOS.");
      break;
    }
    case ReglaLetras::Iberica: {
      const std::string& pais = l.pais_propio.Valor();
      // The own country decides: EA* sends abbreviations, CT a district checked with the own base
      // call, and C3 the literal C3. Any other country is not checked and passes.
      if (Like(pais, "EA*")) {
        if (!VerificaSiglasEnviadas(c, L)) r.Bloque({"SIGLAS: " + L}, 26, kSiglasEnviadas);
      } else if (pais == "CT") {
        if (!EsDistritoPortugues(L, "CT", l.indicativo_propio_base))
          r.Bloque({"DISTRITO: " + L}, 38, "El DISTRITO enviado no es correcto");
      } else if (pais == "C3") {
        if (L != "C3") r.Bloque({"CONTROL: " + L}, 39, "El CONTROL enviado no es correcto");
      }
      break;
    }
    case ReglaLetras::Ninguna:
    // Dme has no sent-letters rule; it checks only received letters.
    case ReglaLetras::Dme: return ResultadoReglaConcurso::SinReglaEspecifica;
  }
  return r.Resultado();
}

// Points in the exchange: the sent points, by station type and the same in
// every QSO.
ResultadoReglaConcurso PuntosEnviados(LineaQsoEnCurso& l) {
  if (!l.patrones.puntos_en_intercambio) return ResultadoReglaConcurso::SinReglaEspecifica;
  Regla r(l);
  const std::string P(l.puntos_enviados);
  const std::string S_ = S(l.categoria_estacion);
  auto bloque = [&] {
    r.Bloque({"PUNTOS: " + P, "Tipo Estación: " + S_}, 32, "Los PUNTOS ENVIADOS no son correctos.");
  };
  std::int16_t v = 0;
  if (const std::optional<std::int16_t> p = Puntos(P)) {
    v = *p;
    // The station type is compared with case here, unlike the Dce letters check: EXPEDITION sends
    // 5 or 10, and every other type sends 1.
    const bool bien = S_ == "EXPEDITION" ? (v == 5 || v == 10) : v == 1;
    if (!bien) bloque();
  } else {
    // Not numeric, or a number that no points value can hold.
    bloque();
  }
  if (l.memoria.PuntosEnviadosLog == 0)
    l.memoria.PuntosEnviadosLog = v;
  else if (v != l.memoria.PuntosEnviadosLog)
    r.Bloque({"PUNTOS: " + P}, 34, "NO se envían los mismos puntos en TODOS los CONTACTOS.");
  return r.Resultado();
}

// The received letters, by the letters rule of the contest.
ResultadoReglaConcurso LetrasRecibidas(LineaQsoEnCurso& l) {
  const DatosConcursoLog& c = l.concurso;
  const ReglaLetras regla = l.patrones.letras;
  const std::string R(l.letras_recibidas);
  Regla r(l);

  switch (regla) {
    case ReglaLetras::SiglasONumero: {
      if (!EsNumerico(R) && !VerificaSiglasRecibidas(c, R))
        r.Bloque({"SIGLAS: " + R}, 30, "Las SIGLAS recibidas no son permitidas.");
      break;
    }
    case ReglaLetras::Andalucia: {
      // The worked call itself, not a base call, decides and is passed to the special check.
      if (Like(l.indicativo_trabajado, "*7*") && !Like(l.indicativo_trabajado, "*/*")) {
        if (!VerificaSiglasRecibidasEspeciales(c, R, l.indicativo_trabajado))
          r.Bloque({"SIGLAS: " + R}, 26, kSiglasRecibidas);
      } else if (!EsNumerico(R)) {
        r.Bloque({"Número Serie: " + R}, 29, "El NÚMERO SERIE recibido del QSO no es numérico.");
      }
      break;
    }
    case ReglaLetras::OmYl: {
      if (R != "OM" && R != "YL")
        r.Bloque({"SIGLAS: " + R}, 30, "Las SIGLAS recibidas no son permitidas, se permite YL o OM");
      break;
    }
    case ReglaLetras::UrsRtty: {
      if (!EsNumerico(R) && !VerificaSiglasRecibidas(c, R))
        r.Bloque({"SIGLAS: " + R}, 30,
                 "Las SIGLAS recibidas no son permitidas o el NÚMERO SERIE recibido no es númerico.");
      break;
    }
    case ReglaLetras::ReferenciaVg: {
      // A VG reference needs exactly three numeric digits and letters on the received list, and
      // each failing part writes its own block. Anything else must be a serial number.
      if (Like(R, "VG*")) {
        auto referencia = [&] { r.Bloque({"CONTROL RECIBIDO: " + R}, 30, "La REFERENCIA recibida no es correcta."); };
        std::string letras, digitos;
        SeparaReferenciaVG(R, letras, digitos);
        if (!EsNumerico(digitos) || plataforma::Longitud(digitos) != 3) referencia();
        if (!VerificaSiglasRecibidas(c, letras)) referencia();
      } else if (!EsNumerico(R)) {
        r.Bloque({"CONTROL RECIBIDO: " + R}, 30, "Falta el NÚMERO SERIE recibido o no es correcto");
      }
      break;
    }
    case ReglaLetras::SiglasOGuion: {
      if (R != "-" && !VerificaSiglasRecibidas(c, R))
        r.Bloque({"SIGLAS: " + R}, 30, "Las SIGLAS recibidas no son permitidas.");
      break;
    }
    case ReglaLetras::Dme: {
      // '-' passes; any other value must be a valid DME.
      if (R != "-" && !award::EsDmeValido(R)) r.Bloque({"DME: " + R}, 30, "El DME recibido no es válido.");
      break;
    }
    case ReglaLetras::Dce: {
      // '-' passes; otherwise the value must be a province followed by three digits, as for a sent
      // expedition reference.
      if (R != "-") {
        auto referencia = [&] {
          r.Bloque({"CONTROL RECIBIDO: " + R, "Tipo Estación: " + S(l.categoria_estacion)}, 30,
                   "La REFERENCIA recibida no es correcta.");
        };
        std::string provincia, resto;
        SeparaProvinciaLiteral(R, provincia, resto);
        if (!EsNumerico(resto) || plataforma::Longitud(resto) != 3) referencia();
        if (!VerificaSiglasRecibidas(c, provincia)) referencia();
      }
      break;
    }
    case ReglaLetras::Iberica: {
      // Decided by the worked station's country, in the same way as the sent-letters Iberica rule.
      const std::string& pais = l.pais_trabajado.Valor();
      if (Like(pais, "EA*")) {
        if (!VerificaSiglasRecibidas(c, R)) r.Bloque({"SIGLAS: " + R}, 26, kSiglasRecibidas);
      } else if (pais == "CT") {
        if (!EsDistritoPortugues(R, "CT", l.indicativo_trabajado))
          r.Bloque({"DISTRITO: " + R}, 38, "El DISTRITO recibido no es correcto");
      } else if (pais == "C3") {
        if (R != "C3") r.Bloque({"CONTROL: " + R}, 39, "El CONTROL recibido no es correcto");
      }
      break;
    }
    case ReglaLetras::Ninguna:
    // Die checks only sent letters.
    case ReglaLetras::Die: return ResultadoReglaConcurso::SinReglaEspecifica;
  }
  return r.Resultado();
}

// Points in the exchange: the received points, by the received reference.
ResultadoReglaConcurso PuntosRecibidos(LineaQsoEnCurso& l) {
  if (!l.patrones.puntos_en_intercambio) return ResultadoReglaConcurso::SinReglaEspecifica;
  Regla r(l);
  const std::optional<std::int16_t> v = Puntos(l.puntos_recibidos);
  // The expected points follow the received letters: '-' means 1 point, and anything else 5 or 10.
  // Unparseable points fail. For example, letters '-' with 5 points writes error 33.
  const bool bien = v && (l.letras_recibidas == "-" ? *v == 1 : (*v == 5 || *v == 10));
  if (!bien)
    r.Bloque({"PUNTOS RECIBIDOS: " + S(l.puntos_recibidos), "Tipo Estación: " + S(l.categoria_estacion)}, 33,
             "Los PUNTOS RECIBIDOS no son correctos.");
  return r.Resultado();
}

}  // namespace

PatronesNombreConcurso PatronesDelNombre(std::string_view nombre_concurso) {
  using concursos::PerfilConcurso;
  // Positional aggregate initialisation, so this order must follow the fields of
  // PatronesNombreConcurso.
  return {concursos::Tiene(nombre_concurso, &PerfilConcurso::solo_ibericos),
          concursos::Tiene(nombre_concurso, &PerfilConcurso::modo_por_categoria),
          concursos::Tiene(nombre_concurso, &PerfilConcurso::puntos_en_intercambio),
          concursos::LetrasDe(nombre_concurso)};
}

ResultadoReglaConcurso AplicaReglaConcurso(PuntoReglaConcurso punto, LineaQsoEnCurso& linea) {
  switch (punto) {
    case PuntoReglaConcurso::PaisConcursante: return PaisConcursante(linea);
    case PuntoReglaConcurso::PaisContacto: return PaisContacto(linea);
    case PuntoReglaConcurso::Modo: return Modo(linea);
    case PuntoReglaConcurso::LetrasEnviadas: return LetrasEnviadas(linea);
    case PuntoReglaConcurso::PuntosEnviados: return PuntosEnviados(linea);
    case PuntoReglaConcurso::LetrasRecibidas: return LetrasRecibidas(linea);
    case PuntoReglaConcurso::PuntosRecibidos: return PuntosRecibidos(linea);
  }
  // Reached only for a value outside the enumerators, which then counts as no rule.
  return ResultadoReglaConcurso::SinReglaEspecifica;
}

}  // namespace cabrillo
