/*
 * Implements the contest editor's option interlocks and moves the options between the editor and a
 * contest row. Cambia stores a new value and runs OpcionCambiada. OpcionCambiada picks one rule
 * group (exchange, repeat, multipliers), which in turn ticks or unticks other options through
 * Marca and Desmarca. A rule runs only on a real change of value, so the chains stop once values
 * settle. The kTipos table ties each multiplier type to its period variants, list button and
 * exclude option, which ActualizaExclusiones and ActualizaBotonesConfiguracion walk. Loading runs
 * every rule in enum order, while saving writes the raw values in an order of its own.
 */
#include "mainwindow/concurso_en_edicion.h"

#include <optional>

#include "database/concursos_especiales.h"
#include "mainwindow/registro_concurso.h"
#include "mainwindow/validacion_concurso.h"

namespace principal {

namespace {

// Contests whose rules keep options that the interlocks would otherwise
// change: their profiles say which.
bool LocatorSinDistancia(std::string_view nombre) {
  // Looked up from NombreConcurso as it stands when a rule asks, so renaming the contest changes
  // the interlocks from the next change on.
  return concursos::Tiene(nombre, &concursos::PerfilConcurso::locator_sin_distancia);
}
bool ProvinciasYOtros(std::string_view nombre) {
  return concursos::Tiene(nombre, &concursos::PerfilConcurso::provincias_y_otros);
}

using O = Opcion;

// Each entry expands to the column's spelling (for D, the first argument). kColumnas is built from
// the same list as the enum, so kColumnas[i] is option i's column; for example
// D(RecibirPuntosPorKm, RecibirPuntosPorKM) gives "RecibirPuntosPorKm".
#define TROVALIS_OPCION_COLUMNA(nombre) #nombre,
#define TROVALIS_OPCION_COLUMNA_D(columna, casilla) #columna,
constexpr std::array<std::string_view, kNumeroOpciones> kColumnas = {
    TROVALIS_OPCIONES(TROVALIS_OPCION_COLUMNA, TROVALIS_OPCION_COLUMNA_D)};
#undef TROVALIS_OPCION_COLUMNA_D
#undef TROVALIS_OPCION_COLUMNA

// One type of multiplier with its period variants, its list button and its
// exclude option.
struct TipoMultiplicador {
  // Tipo is the type's own box; the three others are its per-band, per-day and per-mode variants.
  Opcion Tipo, PorBanda, PorDia, PorModo;
  // Empty for the other letters and the grid square, which have no list button.
  std::optional<BotonLista> Boton;
  // Only the first five types have an exclude option.
  std::optional<Opcion> Excluir;
};

// The nine types.
constexpr TipoMultiplicador kTipos[] = {
    {O::CadaPais, O::PaisPorBanda, O::PaisPorDia, O::PaisPorModo, BotonLista::PaisesExc, O::ExcluirPais},
    {O::CadaPrefijo, O::PrefijoPorBanda, O::PrefijoPorDia, O::PrefijoPorModo, BotonLista::Prefijos, O::ExcluirPrefijo},
    {O::CadaProv, O::ProvPorBanda, O::ProvPorDia, O::ProvPorModo, BotonLista::SiglasValidas, O::ExcluirProv},
    {O::CadaDistrito, O::DistritoPorBanda, O::DistritoPorDia, O::DistritoPorModo, BotonLista::DistritosValidos,
     O::ExcluirDistrito},
    {O::CadaCq, O::CqPorBanda, O::CqPorDia, O::CqPorModo, BotonLista::ZonaExcluida, O::ExcluirCq},
    {O::CadaSufijo, O::SufijoPorBanda, O::SufijoPorDia, O::SufijoPorModo, BotonLista::Sufijo, std::nullopt},
    {O::CadaEstacion, O::EstacionPorBanda, O::EstacionPorDia, O::EstacionPorModo, BotonLista::EstEsp, std::nullopt},
    {O::Otros, O::OtrosPorBanda, O::OtrosPorDia, O::OtrosPorModo, std::nullopt, std::nullopt},
    {O::CadaCuadricula, O::CuadriculaPorBanda, O::CuadriculaPorDia, O::CuadriculaPorModo, std::nullopt, std::nullopt},
};

// The variants that a period of the multipliers as a whole unticks: those
// of every type but the grid square and the multiplier stations.
std::array<Opcion, 7> VariantesDelPeriodo(Opcion periodo) {
  // Called only with CadaBanda, CadaDia or CadaModo; any other value gets the mode variants.
  if (periodo == O::CadaBanda)
    return {O::PaisPorBanda, O::PrefijoPorBanda, O::ProvPorBanda, O::DistritoPorBanda,
            O::CqPorBanda,   O::SufijoPorBanda,  O::OtrosPorBanda};
  if (periodo == O::CadaDia)
    return {O::PaisPorDia, O::PrefijoPorDia, O::ProvPorDia, O::DistritoPorDia,
            O::CqPorDia,   O::SufijoPorDia,  O::OtrosPorDia};
  return {O::PaisPorModo, O::PrefijoPorModo, O::ProvPorModo, O::DistritoPorModo,
          O::CqPorModo,   O::SufijoPorModo,  O::OtrosPorModo};
}

// The 44 multiplier options in the order the procedures walk them.
constexpr Opcion kOpcionesMultiplicador[] = {
    O::CadaBanda,          O::CadaDia,          O::CadaModo,          O::CadaCuadricula,
    O::CuadriculaPorBanda, O::CuadriculaPorDia, O::CuadriculaPorModo, O::CadaEstacion,
    O::EstacionPorBanda,   O::EstacionPorDia,   O::EstacionPorModo,   O::CadaPais,
    O::PaisPorBanda,       O::PaisPorDia,       O::PaisPorModo,       O::CadaPrefijo,
    O::PrefijoPorBanda,    O::PrefijoPorDia,    O::PrefijoPorModo,    O::CadaProv,
    O::ProvPorBanda,       O::ProvPorDia,       O::ProvPorModo,       O::CadaDistrito,
    O::DistritoPorBanda,   O::DistritoPorDia,   O::DistritoPorModo,   O::CadaCq,
    O::CqPorBanda,         O::CqPorDia,         O::CqPorModo,         O::CadaSufijo,
    O::SufijoPorBanda,     O::SufijoPorDia,     O::SufijoPorModo,     O::Otros,
    O::OtrosPorBanda,      O::OtrosPorDia,      O::OtrosPorModo,      O::ExcluirPais,
    O::ExcluirPrefijo,     O::ExcluirProv,      O::ExcluirDistrito,   O::ExcluirCq};

// A linear scan, enough for the short lists the rules pass.
bool Es(Opcion o, std::initializer_list<Opcion> lista) {
  for (Opcion x : lista)
    if (x == o) return true;
  return false;
}

}  // namespace

// Indexes by the enum's value, which holds only while the enum and kColumnas come from the same
// list.
std::string_view ColumnaOpcion(Opcion o) { return kColumnas[static_cast<std::size_t>(o)]; }

// Built once, on first call, as the identity order 0..58. Because a load runs each rule, the order
// decides the result. For example, a row with both CadaBanda and PaisPorBanda ticked ends with
// CadaBanda unticked, since PaisPorBanda comes later and its rule unticks CadaBanda.
const std::array<Opcion, kNumeroOpciones>& OpcionesEnOrdenDeCarga() {
  static const std::array<Opcion, kNumeroOpciones> orden = [] {
    std::array<Opcion, kNumeroOpciones> r{};
    for (int i = 0; i < kNumeroOpciones; ++i) r[static_cast<std::size_t>(i)] = static_cast<Opcion>(i);
    return r;
  }();
  return orden;
}

// Independent of the enum, so reordering the enum changes the load order but not the order the row
// is written in.
const std::array<Opcion, kNumeroOpciones>& OpcionesEnOrdenDeGrabacion() {
  static constexpr std::array<Opcion, kNumeroOpciones> orden = {
      O::Multiplicadores,
      O::CadaBanda,
      O::CadaDia,
      O::CadaModo,
      O::CadaCuadricula,
      O::CadaEstacion,
      O::CadaPais,
      O::CadaPrefijo,
      O::CadaSufijo,
      O::CadaProv,
      O::CadaDistrito,
      O::CadaCq,
      O::Otros,
      O::OtrosPorBanda,
      O::CuadriculaPorBanda,
      O::EstacionPorBanda,
      O::PaisPorBanda,
      O::PrefijoPorBanda,
      O::SufijoPorBanda,
      O::ProvPorBanda,
      O::DistritoPorBanda,
      O::CqPorBanda,
      O::CuadriculaPorDia,
      O::EstacionPorDia,
      O::PaisPorDia,
      O::PrefijoPorDia,
      O::SufijoPorDia,
      O::ProvPorDia,
      O::OtrosPorDia,
      O::DistritoPorDia,
      O::CqPorDia,
      O::CuadriculaPorModo,
      O::EstacionPorModo,
      O::PaisPorModo,
      O::PrefijoPorModo,
      O::SufijoPorModo,
      O::ProvPorModo,
      O::OtrosPorModo,
      O::DistritoPorModo,
      O::CqPorModo,
      O::ExcluirPais,
      O::ExcluirPrefijo,
      O::ExcluirProv,
      O::ExcluirDistrito,
      O::ExcluirCq,
      O::EnviarNumeral,
      O::EnviarLocator,
      O::EnviarSiglas,
      O::RecibirNumeral,
      O::RecibirLocator,
      O::RecibirSiglas,
      O::RecibirPuntos,
      O::SiglasONumeral,
      O::NoRepetir,
      O::RepetirEstacion,
      O::RepetirEnCadaBanda,
      O::RepetirEnCadaModo,
      O::RepetirCadaHoras,
      O::RecibirPuntosPorKm,
  };
  return orden;
}

// The captions start as the "x" ones, which match no ticked type; the option values and list
// buttons are value-initialised to false.
ConcursoEnEdicion::ConcursoEnEdicion() : leyendas_{"x Banda", "x Dia", "x Modo"} {
  // As a fresh form: every option box enabled, the list buttons not.
  habilitadas_.fill(true);
}

// When not editing, Foco keeps whatever it last held.
void ConcursoEnEdicion::Enfoca(int campo) {
  // The focus moves serve the operator while he creates or modifies a
  // contest; in any other state only the program changes the options.
  if (Editando()) Foco = campo;
}

void ConcursoEnEdicion::CierraHoras() {
  Textos[kCampoHoras].clear();
  HorasHabilitado = false;
  Cerrado[kCampoHoras] = true;
}

// The early return on an unchanged value is what ends every chain of rules. The value is stored
// before the rule runs so that the rule reads it through Valor.
void ConcursoEnEdicion::Cambia(Opcion o, bool valor) {
  if (Valor(o) == valor) return;
  PonValor(o, valor);
  OpcionCambiada(o);
}

// Each group handles its options and returns, so an option runs one rule only; focoNombre sends
// the focus to text box 1.
void ConcursoEnEdicion::OpcionCambiada(Opcion c) {
  const bool valor = Valor(c);
  auto focoNombre = [this] { Enfoca(1); };

  // ---- Exchange.
  if (Es(c, {O::EnviarNumeral, O::RecibirNumeral})) {
    focoNombre();
    return;
  }
  if (Es(c, {O::EnviarLocator, O::RecibirLocator})) {
    focoNombre();
    if (valor) {
      // A locator in the exchange: points per kilometre and grid squares.
      if (LocatorSinDistancia(NombreConcurso)) return;
      // Multiplicadores is ticked first, so its rule enables the multiplier boxes before the grid
      // square is ticked.
      Marca(O::Multiplicadores);
      Desmarca(O::RecibirPuntos);
      Desmarca(O::RecibirSiglas);
      Marca(O::RecibirPuntosPorKm);
      Marca(O::CadaCuadricula);
    } else {
      // Unticking either locator box switches back to the points grid, whatever the other locator
      // box holds.
      Marca(O::RecibirPuntos);
      Desmarca(O::RecibirPuntosPorKm);
      Desmarca(O::CadaCuadricula);
    }
    return;
  }
  if (Es(c, {O::EnviarSiglas, O::RecibirSiglas})) {
    focoNombre();
    if (valor) {
      // Letters in the exchange: grid points, no locators.
      if (LocatorSinDistancia(NombreConcurso)) return;
      Marca(O::RecibirPuntos);
      Desmarca(O::RecibirLocator);
      Desmarca(O::EnviarLocator);
    } else if (c == O::RecibirSiglas) {
      Desmarca(O::Otros);
    }
    return;
  }
  if (c == O::RecibirPuntos) {
    // The points grid: 1 point per QSO in every box, or empty and closed.
    for (int i = kPrimerPunto; i <= kUltimoPunto; ++i) {
      // Every box from kPrimerPunto to kUltimoPunto inclusive.
      Textos[static_cast<std::size_t>(i)] = valor ? "1" : "";
      Cerrado[static_cast<std::size_t>(i)] = !valor;
    }
    Enfoca(valor ? kPrimerPunto : 1);
    return;
  }
  // These two have no interlocks and do not move the focus.
  if (Es(c, {O::SiglasONumeral, O::RecibirPuntosPorKm})) return;

  // ---- Repeat rules.
  if (Es(c, {O::NoRepetir, O::RepetirEstacion})) {
    // Unticking runs nothing. Ticking either one unticks the four other repeat options, each with
    // its own rule, and closes the hours box.
    if (!valor) return;
    for (Opcion otra :
         {O::NoRepetir, O::RepetirEstacion, O::RepetirEnCadaBanda, O::RepetirEnCadaModo, O::RepetirCadaHoras})
      if (otra != c) Desmarca(otra);
    CierraHoras();
    return;
  }
  if (Es(c, {O::RepetirEnCadaBanda, O::RepetirEnCadaModo})) {
    // Band and mode repeats can stand together but not with NoRepetir or RepetirEstacion.
    if (!valor) return;
    Desmarca(O::NoRepetir);
    Desmarca(O::RepetirEstacion);
    CierraHoras();
    return;
  }
  if (c == O::RepetirCadaHoras) {
    if (valor) {
      Desmarca(O::NoRepetir);
      Desmarca(O::RepetirEstacion);
      // The hours box is opened empty, for a fresh value.
      Textos[kCampoHoras].clear();
      HorasHabilitado = true;
      Cerrado[kCampoHoras] = false;
      Enfoca(kCampoHoras);
    } else {
      Textos[kCampoHoras].clear();
      Cerrado[kCampoHoras] = true;
      focoNombre();
    }
    return;
  }

  // ---- Multipliers.
  if (c == O::Multiplicadores) {
    // The boxes are unticked while still enabled, each with its rule, and only then disabled. The
    // Desmarca(Multiplicadores) inside is a no-op because the value is already false.
    if (valor) {
      HabilitaMultiplicadores(true);
    } else {
      DesmarcaMultiplicadores();
      HabilitaMultiplicadores(false);
    }
    return;
  }
  if (Es(c, {O::CadaBanda, O::CadaDia, O::CadaModo})) {
    if (valor)
      for (Opcion variante : VariantesDelPeriodo(c)) Desmarca(variante);
    focoNombre();
    return;
  }
  if (Es(c, {O::ExcluirPais, O::ExcluirPrefijo, O::ExcluirProv, O::ExcluirDistrito, O::ExcluirCq})) {
    focoNombre();
    return;
  }

  // A period variant of a type: the period of the same kind no longer
  // applies to the multipliers as a whole.
  for (const TipoMultiplicador& t : kTipos) {
    const std::optional<Opcion> periodo = c == t.PorBanda  ? std::optional(O::CadaBanda)
                                          : c == t.PorDia  ? std::optional(O::CadaDia)
                                          : c == t.PorModo ? std::optional(O::CadaModo)
                                                           : std::nullopt;
    if (!periodo) continue;
    if (valor) Desmarca(*periodo);
    ActualizaBotonesConfiguracion();
    focoNombre();
    return;
  }

  // The types, with their rivals. The list buttons untick the band variant
  // of a type that is no longer ticked, so the exclude options are
  // recomputed once more after them: an exclude option never stays ticked
  // without its type.
  auto actualiza = [this] {
    ActualizaExclusiones();
    ActualizaBotonesConfiguracion();
    ActualizaExclusiones();
  };
  if (c == O::CadaPais) {
    actualiza();
  } else if (Es(c, {O::CadaPrefijo, O::CadaSufijo})) {
    // Prefix and suffix exclude each other. The suffix has no exclude option, so only its buttons
    // are updated.
    if (valor) Desmarca(c == O::CadaPrefijo ? O::CadaSufijo : O::CadaPrefijo);
    if (c == O::CadaPrefijo)
      actualiza();
    else
      ActualizaBotonesConfiguracion();
    focoNombre();
  } else if (c == O::CadaProv) {
    if (valor) {
      // Provinces drop the other letters and require received letters, whose rule then ticks
      // RecibirPuntos and unticks both locator boxes.
      Desmarca(O::Otros);
      Marca(O::RecibirSiglas);
    }
    actualiza();
    focoNombre();
  } else if (c == O::Otros) {
    // That contest counts provinces and other letters together.
    if (valor && !ProvinciasYOtros(NombreConcurso)) {
      Desmarca(O::CadaProv);
      Marca(O::RecibirSiglas);
    }
    ActualizaBotonesConfiguracion();
    focoNombre();
  } else if (Es(c, {O::CadaDistrito, O::CadaCq})) {
    if (valor) Desmarca(c == O::CadaDistrito ? O::CadaCq : O::CadaDistrito);
    actualiza();
    focoNombre();
  } else if (c == O::CadaCuadricula) {
    // The types unticked here run their own rules, which update their exclude options.
    ActualizaBotonesConfiguracion();
    focoNombre();
  } else if (c == O::CadaEstacion) {
    ActualizaBotonesConfiguracion();
  }
}

void ConcursoEnEdicion::ActualizaExclusiones() {
  for (const TipoMultiplicador& t : kTipos) {
    if (!t.Excluir) continue;
    // A ticked band variant alone is enough to keep the exclude option.
    if (!Valor(t.Tipo) && !Valor(t.PorBanda)) {
      Desmarca(*t.Excluir);
      PonHabilitada(*t.Excluir, false);
    } else {
      // Enabled only while editing; the value is left as it is.
      PonHabilitada(*t.Excluir, Editando());
    }
  }
}

void ConcursoEnEdicion::ActualizaBotonesConfiguracion() {
  // The grid square excludes every other type but the multiplier stations.
  if (Valor(O::CadaCuadricula)) {
    for (Opcion o : {O::CadaPais, O::CadaPrefijo, O::CadaProv, O::CadaDistrito, O::CadaSufijo, O::CadaCq, O::Otros})
      Desmarca(o);
  } else {
    for (Opcion o : {O::CuadriculaPorBanda, O::CuadriculaPorDia, O::CuadriculaPorModo}) Desmarca(o);
  }

  // The grid square is not in the walk below, so with only the grid ticked the captions stay "x".
  bool ningunTipo = true;
  // The types with a list button, in this order, then the other letters.
  for (Opcion conBoton : {O::CadaEstacion, O::CadaPais, O::CadaPrefijo, O::CadaProv, O::CadaDistrito, O::CadaSufijo,
                          O::CadaCq, O::Otros}) {
    // kTipos is scanned for the matching entry. The other letters have no button but still lose
    // their variants when unticked.
    for (const TipoMultiplicador& t : kTipos) {
      if (t.Tipo != conBoton) continue;
      if (Valor(t.Tipo)) {
        if (t.Boton) PonBotonHabilitado(*t.Boton, true);
        ningunTipo = false;
      } else {
        if (t.Boton) PonBotonHabilitado(*t.Boton, false);
        Desmarca(t.PorBanda);
        Desmarca(t.PorDia);
        Desmarca(t.PorModo);
      }
    }
  }

  PonLeyenda(Periodo::Banda, ningunTipo ? "x Banda" : "+ Banda");
  PonLeyenda(Periodo::Dia, ningunTipo ? "x Dia" : "+ Dia");
  PonLeyenda(Periodo::Modo, ningunTipo ? "x Modo" : "+ Modo");
}

void ConcursoEnEdicion::DesmarcaMultiplicadores() {
  Desmarca(O::Multiplicadores);
  // Walks the 44 options in the table's order, each with its rule, so earlier unticks can change
  // later boxes before their turn.
  for (Opcion o : kOpcionesMultiplicador) Desmarca(o);
}

void ConcursoEnEdicion::HabilitaMultiplicadores(bool habilitar) {
  // Leaves the Multiplicadores box itself and the list buttons untouched.
  for (Opcion o : kOpcionesMultiplicador) PonHabilitada(o, habilitar);
}

void ConcursoEnEdicion::CargaOpciones(const RegistroConcurso& fila) {
  // Each option goes through Cambia, so only values that differ from the current state run rules.
  // A rule may change an option not loaded yet, which the row then sets when its turn comes.
  for (Opcion o : OpcionesEnOrdenDeCarga()) Cambia(o, fila.LeeBooleano(ColumnaOpcion(o)));
}

void ConcursoEnEdicion::GrabaOpciones(RegistroConcurso& fila) const {
  // Writes each value as it stands; no rule runs.
  for (Opcion o : OpcionesEnOrdenDeGrabacion()) fila.EscribeBooleano(ColumnaOpcion(o), Valor(o));
}

void ConcursoEnEdicion::GrabaCampos(RegistroConcurso& fila, const ValoresCompartidos& v) const {
  // Text boxes go by index from 0; bands and modes by position from their fixed starting columns.
  for (int i = 0; i < kNumeroCamposTexto; ++i) fila.EscribeTexto(i, Textos[static_cast<std::size_t>(i)]);
  for (int j = 0; j < kNumeroBandas; ++j) fila.EscribeBooleano(27 + j, Bandas[static_cast<std::size_t>(j)]);
  for (int k = 0; k < kNumeroModos; ++k) fila.EscribeBooleano(41 + k, Modos[static_cast<std::size_t>(k)]);
  fila.EscribeBooleano("ExcluirMismaProv", v.ExcluirMismaProv);
  fila.EscribeBooleano("ExcluirMismoDist", v.ExcluirMismoDist);
  fila.EscribeBooleano("ExcluirMismoPais", v.ExcluirMismoPais);
  fila.EscribeBooleano("ExcluirMismoPrefijo", v.ExcluirMismoPrefijo);
  fila.EscribeBooleano("ExcluirMismaZonaCQ", v.ExcluirMismaZonaCQ);
  // Without suffix multipliers all five parts are written false; Sufijo itself is not cleared.
  const FormatoSufijoConcurso f = Valor(O::CadaSufijo) ? Sufijo : FormatoSufijoConcurso{};
  fila.EscribeBooleano("PrimerNumero", f.PrimerNumero);
  fila.EscribeBooleano("PrimeraLetra", f.PrimeraLetra);
  fila.EscribeBooleano("SegundaLetra", f.SegundaLetra);
  fila.EscribeBooleano("TerceraLetra", f.TerceraLetra);
  fila.EscribeBooleano("UltimaLetra", f.UltimaLetra);
  fila.EscribeTexto("EMailReclamaciones", v.CorreoReclamaciones);
  fila.EscribeTexto("WEBConcurso", v.DireccionWebConcurso);
}

bool ConcursoEnEdicion::HayBanda() const {
  // False when no band is ticked.
  for (bool b : Bandas)
    if (b) return true;
  return false;
}

bool ConcursoEnEdicion::HayModo() const {
  for (bool m : Modos)
    if (m) return true;
  return false;
}

void ConcursoEnEdicion::PonOpcionesEn(EstadoListasConcurso& e) const {
  e.CadaProv = Valor(O::CadaProv);
  e.ExcluirProv = Valor(O::ExcluirProv);
  e.CadaDistrito = Valor(O::CadaDistrito);
  e.ExcluirDistrito = Valor(O::ExcluirDistrito);
  e.CadaEstacion = Valor(O::CadaEstacion);
  e.EstacionPorBanda = Valor(O::EstacionPorBanda);
  e.CadaPais = Valor(O::CadaPais);
  e.ExcluirPais = Valor(O::ExcluirPais);
  e.CadaPrefijo = Valor(O::CadaPrefijo);
  e.ExcluirPrefijo = Valor(O::ExcluirPrefijo);
  e.CadaCq = Valor(O::CadaCq);
  e.ExcluirCq = Valor(O::ExcluirCq);
  e.CadaSufijo = Valor(O::CadaSufijo);
  // True when any suffix part is set, whether or not CadaSufijo is ticked.
  e.FormatoSufijo = Sufijo.Alguno();
  using L = listas::ListaTrabajo;
  // Lista returns a copy; only its size is kept, as an int.
  auto cuenta = [this](L lista) { return static_cast<int>(Lista(lista).size()); };
  e.ListaProv = cuenta(L::ListaProv);
  e.ListaExProv = cuenta(L::ListaExProv);
  e.ListaDistritos = cuenta(L::ListaDistritos);
  e.ListaExDistritos = cuenta(L::ListaExDistritos);
  e.ListaMultEstEsp = cuenta(L::ListaMultEstEsp);
  e.ListaExPaises = cuenta(L::ListaExPaises);
  e.ListaExPrefijos = cuenta(L::ListaExPrefijos);
  e.ListaExZonasCq = cuenta(L::ListaExZonasCq);
}

// Only the options that decide which working lists are stored, plus Multiplicadores and
// RecibirPuntos.
listas::OpcionesListas ConcursoEnEdicion::OpcionesDeListas() const {
  listas::OpcionesListas o;
  o.CadaProv = Valor(O::CadaProv);
  o.ProvPorBanda = Valor(O::ProvPorBanda);
  o.ExcluirProv = Valor(O::ExcluirProv);
  o.CadaDistrito = Valor(O::CadaDistrito);
  o.DistritoPorBanda = Valor(O::DistritoPorBanda);
  o.ExcluirDistrito = Valor(O::ExcluirDistrito);
  o.CadaEstacion = Valor(O::CadaEstacion);
  o.EstacionPorBanda = Valor(O::EstacionPorBanda);
  o.CadaPais = Valor(O::CadaPais);
  o.PaisPorBanda = Valor(O::PaisPorBanda);
  o.ExcluirPais = Valor(O::ExcluirPais);
  o.CadaPrefijo = Valor(O::CadaPrefijo);
  o.PrefijoPorBanda = Valor(O::PrefijoPorBanda);
  o.ExcluirPrefijo = Valor(O::ExcluirPrefijo);
  o.CadaCq = Valor(O::CadaCq);
  o.CqPorBanda = Valor(O::CqPorBanda);
  o.ExcluirCq = Valor(O::ExcluirCq);
  o.RecibirPuntos = Valor(O::RecibirPuntos);
  o.Multiplicadores = Valor(O::Multiplicadores);
  return o;
}

void ConcursoEnEdicion::LimpiaListas() { listas::LimpiaListas(Listas); }

}  // namespace principal
