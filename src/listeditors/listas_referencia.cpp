/*
 * Builds the reference-list window from one grid editor per kind of list, together with each
 * kind's element check and the window's own buttons, option frames and focus. Each grid editor
 * reads the main window through an EnlaceLista, which hides a kind's lists while that kind is out
 * of use and never writes back. Aceptar writes every list, the suffix format and the exclusion
 * ticks back in one pass. After Form_Load and Form_Activate, a choice button opens one list
 * (ModoLista); its row buttons and keys are then forwarded to it until Finalizar hands control
 * back to the window's buttons. The window's focus mirrors that of the open list, and moving the
 * focus away from a list lets that list run its cell-leave handling.
 */
#include "listeditors/listas_referencia.h"

#include <stdexcept>

#include "plataforma/texto.h"

namespace listeditors {
namespace {

using BotonProv = EditorListProv::BotonProv;

// Messages of the element check for one kind: the empty value and the duplicate, each with the
// title of its box.
struct TextosLista {
  const char* falta;
  const char* tituloFalta;
  const char* repetido;
  const char* tituloRepetido;
};

// The messages of the element check, by ModoLista.
constexpr TextosLista kTextos[kNumeroListasProv] = {
    {"Falta Código de la Provincia", "VERIFICAR PROVINCIA", "El Código de Provincia ya está registrado",
     "VERIFICAR PROVINCIA"},
    {"Falta el Prefijo del Distrito", "VERIFICAR DISTRITO", "El Distrito ya está registrado", "VERIFICAR DISTRITO"},
    {"Falta el Prefijo del País", "VERIFICAR PAÍS", "El País ya está registrado", "VERIFICAR PAÍS"},
    {"Falta el Prefijo", "VERIFICAR PREFIJO", "El Prefijo ya está registrado", "VERIFICAR PREFIJO"},
    {"Falta la Zona Cq", "VERIFICAR ZONA CQ", "La Zona Cq ya está registrada", "VERIFICAR ZONA CQ"},
    {"Falta la Estación Multiplicadora", "VERIFICAR ESTACIÓN", "La Estación ya está registrada",
     "VERIFICAR Estacion"},
};

// The main window's option boxes that put each kind in use, by ModoLista,
// and those of the suffixes last.
constexpr const char* kOpciones[kNumeroListasProv + 1][2] = {
    {"CadaProv", "ProvPorBanda"}, {"CadaDistrito", "DistritoPorBanda"}, {"CadaPais", "PaisPorBanda"},
    {"CadaPrefijo", "PrefijoPorBanda"}, {"CadaCq", "CqPorBanda"}, {"CadaEstacion", "EstacionPorBanda"},
    {"CadaSufijo", "SufijoPorBanda"}};

// The row buttons of the window as the grid editor names them.
bool BotonFila(BotonProv b, Boton& r) {
  // The window's Aceptar and Cancelar are not mapped: they close the window and run no list
  // handler.
  switch (b) {
    case BotonProv::Modificar: r = Boton::Modificar; return true;
    case BotonProv::Anadir: r = Boton::Anadir; return true;
    case BotonProv::Borra: r = Boton::Borra; return true;
    case BotonProv::Anular: r = Boton::Anular; return true;
    case BotonProv::Finalizar: r = Boton::Finalizar; return true;
    default: return false;
  }
}

}  // namespace

// ================================================================ one list

DefinicionEditor EditorListaReferencia::DefinicionLista(int modo) {
  using L = listas::ListaTrabajo;
  // In every kind, the number cells take up to 10 characters and the focus starts on the first
  // value column.
  DefinicionEditor d;
  d.longitudSerie = 10;
  d.primeraCelda = 0;
  switch (modo) {
    case LProvincias:
      d.listas = {L::ListaProv, L::ListaExProv};
      d.columnas = {"CodigoProv", "ProvExcluida"};
      d.tabla = "ListaProv";
      d.camposTabla = d.columnas;
      d.numeroLineas = 14;
      d.ordenIntro = {0, 1};
      break;
    case LDistritos:
      d.listas = {L::ListaDistritos, L::ListaExDistritos};
      d.columnas = {"CodigoDistrito", "DistritoExcluido"};
      d.tabla = "ListaDistritos";
      d.camposTabla = d.columnas;
      d.numeroLineas = 14;
      d.ordenIntro = {0, 1};
      break;
    case LPaises:
      d.listas = {L::ListaExPaises};
      d.columnas = {"DxccExcluido"};
      d.tabla = "ListaPaises";
      d.camposTabla = d.columnas;
      d.numeroLineas = 5;
      d.ordenIntro = {0};
      break;
    case LPrefijos:
      d.listas = {L::ListaExPrefijos};
      d.columnas = {"PrefijoExcluido"};
      d.tabla = "ListaPrefijos";
      d.camposTabla = d.columnas;
      d.numeroLineas = 4;
      d.ordenIntro = {0};
      break;
    case LZonasCq:
      // Typed as it comes: no upper-casing, trimming or Enter handling.
      d.listas = {L::ListaExZonasCq};
      d.columnas = {"ZonaCQ"};
      d.longitudFija = 6;  // as the zone is stored
      d.numeroLineas = 4;
      d.celdasLibres = true;
      break;
    case LEstaciones:
      d.listas = {L::ListaMultEstEsp};
      d.columnas = {"Estacion"};
      d.longitudFija = 12;  // as the station is stored
      d.numeroLineas = 17;
      d.ordenIntro = {0};
      break;
    // An unknown kind throws here, before the grid editor is built, so no EditorListaReferencia
    // exists for it.
    default: throw std::out_of_range("lista de referencia desconocida");
  }
  // New rows start with every value column empty.
  d.filaNueva.assign(d.columnas.size(), std::string());
  return d;
}

EditorListaReferencia::EditorListaReferencia(EnlaceListas& enlace, int modo)
    : EditorCuadricula(enlace, DefinicionLista(modo)), modo_(modo) {}

// Returns false when Elemento already appears among the first NumeroElementos entries. In an ALTA
// every match counts; otherwise the element being modified (ElementoActual, 1-based) may keep its
// own value. Example: modifying element 3 when "M" sits at positions 3 and 5 fails on position 5,
// while "M" at position 3 alone passes.
bool EditorListaReferencia::VerificaDuplicado(const std::string& Elemento,
                                              const std::vector<std::string>& ListaElementos) const {
  const bool alta = EstadoLinea == "ALTA";
  // The scan stops at whichever is shorter, NumeroElementos or the list.
  for (std::int32_t i = 1; i <= NumeroElementos && i <= static_cast<std::int32_t>(ListaElementos.size()); ++i) {
    if (ListaElementos[static_cast<std::size_t>(i - 1)] != Elemento) continue;
    if (alta || i != ElementoActual) return false;
  }
  return true;
}

// Checks row LineaActual (1-based). The first value column must be present and not a duplicate,
// and kinds with ConExclusion also need an empty or SI mark. The empty-value failure leaves the
// focus where it was; the other failures move it to the cell to correct.
bool EditorListaReferencia::VerificaElemento() {
  const int fila = LineaActual - 1;
  const TextosLista& t = kTextos[modo_];
  const std::string valor = Celda(fila, 0);
  if (valor.empty()) {
    Mensaje(t.falta, t.tituloFalta, plataforma::Icono::Error);
    return false;
  }
  // The value is compared with the stored column list, not with the other rows on screen.
  if (!VerificaDuplicado(valor, Lista(Definicion().listas[0]))) {
    PonFoco(Foco::EnCelda(fila, 0));
    Mensaje(t.repetido, t.tituloRepetido, plataforma::Icono::Error);
    return false;
  }
  if (!ConExclusion()) return true;
  // A mark read back from the database as a blank is no mark: it is judged,
  // and stored, as the operator sees it.
  std::string& marca = CeldaEditable(fila, 1);
  marca = plataforma::Recorta(marca);
  if (marca.empty() || marca == "SI") return true;
  Mensaje("Solo se admite SI o nada", "VERIFICAR ESCLUIR", plataforma::Icono::Error);
  PonFoco(Foco::EnCelda(fila, 1));
  return false;
}

// ================================================================ the window

// The main window as one list sees it: its lists only while the kind is in
// use, and nothing written back (the window writes every list back itself
// when it is accepted).
class EditorListProv::EnlaceLista : public EnlaceListas {
 public:
  // enUso_ refers into the window's own in-use array, so each link sees the flag as
  // CargaListasConcurso last set it.
  EnlaceLista(EnlaceListProv& principal, const bool& enUso) : principal_(principal), enUso_(enUso) {}
  int ListasSoloConsulta() const override { return principal_.ListasSoloConsulta(); }
  std::vector<std::string> Lista(listas::ListaTrabajo lista) const override {
    // While a kind is out of use, its working lists read as empty.
    if (!enUso_) return {};
    return principal_.Lista(lista);
  }
  // Writing back is done by the window in Aceptar_Click, so the list editors' own copy-back has no
  // effect.
  void PonLista(listas::ListaTrabajo, const std::vector<std::string>&) override {}
  DefinicionCampo Campo(std::string_view tabla, std::string_view campo) const override {
    return principal_.Campo(tabla, campo);
  }
  std::string TituloBanda(int indice) const override { return principal_.TituloBanda(indice); }
  bool BandaMarcada(int indice) const override { return principal_.BandaMarcada(indice); }
  bool ModoMarcado(int indice) const override { return principal_.ModoMarcado(indice); }

 private:
  EnlaceListProv& principal_;
  const bool& enUso_;
};

// One link and one list editor are built per kind, in ModoLista order, so listas_[modo] and
// enlaces_[modo] belong to the same kind. Each editor keeps a reference to its link, which
// enlaces_ owns.
EditorListProv::EditorListProv(EnlaceListProv& principal) : principal_(principal) {
  for (int modo = 0; modo < kNumeroListasProv; ++modo) {
    enlaces_.push_back(std::make_unique<EnlaceLista>(principal_, enUso_[static_cast<std::size_t>(modo)]));
    listas_.push_back(std::make_unique<EditorListaReferencia>(*enlaces_.back(), modo));
  }
  // Design state.
  botones_.fill(true);
  // The insert buttons stay off until AbreLista opens the province or district list.
  botones_[static_cast<int>(BotonProv::InsertarProv)] = false;
  botones_[static_cast<int>(BotonProv::InsertarDist)] = false;
  marcos_.fill(true);
}

EditorListProv::~EditorListProv() = default;

void EditorListProv::PonMensajero(plataforma::Mensajero* mensajero) {
  for (auto& lista : listas_) lista->PonMensajero(mensajero);
}

// The fixed province codes that InsertarProv_Click puts in, in this order.
const std::vector<std::string>& EditorListProv::MatriculasEA() {
  static const std::vector<std::string> kCodigos = {
      "AV", "BU", "C",  "LE", "LO", "LU", "O",  "OU", "P",  "PO", "S",  "SA", "SG", "SO", "VA", "ZA", "BI", "HU",
      "NA", "SS", "TE", "VI", "Z",  "B",  "GI", "L",  "T",  "BA", "CC", "CR", "CU", "GU", "M",  "TO", "A",  "AB",
      "CS", "MU", "V",  "IB", "AL", "CA", "CO", "GR", "H",  "J",  "MA", "SE", "GC", "TF", "CE", "ML"};
  return kCodigos;
}

const std::vector<std::string>& EditorListProv::DistritosEA() {
  static const std::vector<std::string> kDistritos = {"EA1", "EA2", "EA3", "EA4", "EA5",
                                                      "EA6", "EA7", "EA8", "EA9"};
  return kDistritos;
}

std::string EditorListProv::Titulo(BotonProv b) const {
  // Only a flag of exactly 1 gives the view captions; any other non-zero value still shows the
  // configure captions.
  const bool ver = principal_.ListasSoloConsulta() == 1;
  switch (b) {
    case BotonProv::ConfProv: return ver ? "Ver Provincias" : "Configurar Provincias";
    case BotonProv::ConfDistritos: return ver ? "Ver Distritos" : "Configurar Distritos";
    case BotonProv::ConfPaises: return ver ? "Ver Paises excluidos" : "Configurar Paises";
    case BotonProv::ConfPrefijos: return ver ? "Ver Prefijos excluidos" : "Configurar Prefijos";
    // The CQ zone button has no view caption.
    case BotonProv::ConfZonaCq: return "Configurar Zona Cq";
    case BotonProv::ConfEstaciones: return ver ? "Ver Estaciones" : "Configurar Mult. Estaciones";
    case BotonProv::ConfSufijos: return ver ? "Ver Formato Sufijos" : "Configurar Sufijos";
    case BotonProv::InsertarProv: return "Insertar Matrículas EA";
    case BotonProv::InsertarDist: return "Insertar Distritos EA";
    case BotonProv::Modificar: return "F3  &Modificar";
    case BotonProv::Anadir: return "F12   &Aceptar";
    case BotonProv::Borra: return "F4  &Borrar";
    case BotonProv::Anular: return "ESC  &Cancelar";
    case BotonProv::Finalizar: return ver ? "F10   &Finalizar Ver" : "F10   &Finalizar Configurar";
    case BotonProv::Aceptar: return "Aceptar  y Salir";
    case BotonProv::Cancelar: return "Cancelar y Salir";
  }
  return {};
}

// The row buttons belong to the open list, so their state is read from it; the other buttons are
// the window's own.
bool EditorListProv::Habilitado(BotonProv b) const {
  Boton fila{};
  if (BotonFila(b, fila)) return Actual().Habilitado(fila);
  return botones_[static_cast<std::size_t>(b)];
}

// Each list counts its own beeps, so the window adds them up.
int EditorListProv::Pitidos() const {
  int n = 0;
  for (const auto& l : listas_) n += l->Pitidos();
  return n;
}

// ---------------------------------------------------------------- loading

void EditorListProv::Form_Load() {
  // Every list editor is loaded, not only those in use, because the kinds in use are known only
  // once Form_Activate reads the options.
  for (auto& l : listas_) l->Form_Load();
  CargaInformacion(1);
}

// The options are read first: they set each link's in-use flag and the choice buttons before any
// list is activated.
void EditorListProv::Form_Activate() {
  CargaListasConcurso();
  // ActivaBotonesSalida.
  botones_[static_cast<int>(BotonProv::Aceptar)] = Editable();
  botones_[static_cast<int>(BotonProv::Cancelar)] = true;
  // ModoLista is set before each list is activated, so it ends at LZonasCq, the last kind in this
  // order.
  for (int modo : {LProvincias, LDistritos, LEstaciones, LPaises, LPrefijos, LZonasCq}) {
    ModoLista = modo;
    Lista(modo).Form_Activate();
  }
  // No list is open after activation, so the navigation keys are ignored until a choice button
  // opens one.
  abierta_ = false;
  PonFoco({FocoProv::Tipo::Boton, 0, 0, 0, BotonProv::Cancelar});
}

// A kind is in use when either of its two option boxes is ticked; the flag drives its link, its
// choice button and its exclusion frame. Example: with only CadaPais ticked, the country link
// returns the main window's lists and the other links return empty ones.
void EditorListProv::CargaListasConcurso() {
  for (int modo = 0; modo < kNumeroListasProv; ++modo) {
    const bool uso = principal_.OpcionMarcada(kOpciones[modo][0]) || principal_.OpcionMarcada(kOpciones[modo][1]);
    enUso_[static_cast<std::size_t>(modo)] = uso;
    botones_[static_cast<std::size_t>(modo)] = uso;  // the choice buttons come first, by ModoLista
    marcos_[static_cast<std::size_t>(modo)] = uso;
  }
  sufijoEnUso_ = principal_.OpcionMarcada(kOpciones[6][0]) || principal_.OpcionMarcada(kOpciones[6][1]);
  sufijo_ = {};
  botones_[static_cast<int>(BotonProv::ConfSufijos)] = sufijoEnUso_;
  // The suffix format boxes can be ticked only when the flag is not 1.
  marcos_[kFormatoSufijo] = sufijoEnUso_ && principal_.ListasSoloConsulta() != 1;
  // The suffix format was cleared first, so while suffixes are out of use it is written back with
  // every box false.
  if (sufijoEnUso_) sufijo_ = principal_.Sufijo();
  excluir_ = principal_.Exclusiones();
}

// Turns the choice buttons and the suffix frame off, or back on for the kinds in use; the
// exclusion frames keep what CargaListasConcurso set.
void EditorListProv::ActivaBotonesConfiguracion(bool Activar) {
  for (int modo = 0; modo < kNumeroListasProv; ++modo)
    botones_[static_cast<std::size_t>(modo)] = Activar && enUso_[static_cast<std::size_t>(modo)];
  botones_[static_cast<int>(BotonProv::ConfSufijos)] = Activar && sufijoEnUso_;
  marcos_[kFormatoSufijo] = Activar && sufijoEnUso_;
}

// ---------------------------------------------------------------- lists

void EditorListProv::AbreLista(int modo) {
  EditorListaReferencia& lista = Lista(modo);
  // With NumeroEspeciales at 0 and the contest not editable, the list is not opened: the focus
  // goes back to Cancelar and nothing else changes.
  if (lista.NumeroEspeciales == 0 && !Editable()) {
    PonFoco({FocoProv::Tipo::Boton, 0, 0, 0, BotonProv::Cancelar});
    return;
  }
  if (modo == LProvincias) botones_[static_cast<int>(BotonProv::InsertarProv)] = Editable();
  if (modo == LDistritos) botones_[static_cast<int>(BotonProv::InsertarDist)] = Editable();
  CargaInformacion(2);
  ModoLista = modo;
  // While a list is open, the other choice buttons and the window's exit buttons are off, so
  // Finalizar must close the list first.
  ActivaBotonesConfiguracion(false);
  botones_[static_cast<int>(BotonProv::Aceptar)] = false;
  botones_[static_cast<int>(BotonProv::Cancelar)] = false;
  abierta_ = true;
  // The list's own ConfProv handler opens it, and TomaFoco then copies the focus that list chose.
  lista.ConfProv_Click();
  TomaFoco();
}

// Undoes AbreLista; Pulsa calls it after the list's own Finalizar handler has run.
void EditorListProv::Finalizar() {
  ActivaBotonesConfiguracion(true);
  botones_[static_cast<int>(BotonProv::Aceptar)] = Editable();
  botones_[static_cast<int>(BotonProv::Cancelar)] = true;
  if (ModoLista == LProvincias) botones_[static_cast<int>(BotonProv::InsertarProv)] = false;
  if (ModoLista == LDistritos) botones_[static_cast<int>(BotonProv::InsertarDist)] = false;
  abierta_ = false;
  CargaInformacion(1);
  PonFoco({FocoProv::Tipo::Boton, 0, 0, 0, BotonProv::Cancelar});
}

void EditorListProv::InsertarProv_Click() {
  EditorListaReferencia& lista = Lista(LProvincias);
  // The second column gets one empty mark per code, so the two columns stay parallel.
  lista.ReemplazaLista({MatriculasEA(), std::vector<std::string>(MatriculasEA().size())});
  lista.PonFoco(Foco::EnSerie(0));
  TomaFoco();
}

// Unlike the province insert, this leaves the focus where it is.
void EditorListProv::InsertarDist_Click() {
  Lista(LDistritos).ReemplazaLista({DistritosEA(), std::vector<std::string>(DistritosEA().size())});
}

// Writes through the main window directly, because each list's link discards writes. Every kind is
// written, in ModoLista order, and the window then reports itself closed.
void EditorListProv::Aceptar_Click() {
  for (const auto& lista : listas_)
    for (listas::ListaTrabajo l : lista->Definicion().listas) principal_.PonLista(l, lista->Lista(l));
  principal_.PonSufijo(sufijo_);
  principal_.PonExclusiones(excluir_);
  cerrada_ = true;
}

// ---------------------------------------------------------------- buttons and keys

void EditorListProv::Pulsa(BotonProv b) {
  // A press is ignored once the window is closed or while the button is disabled.
  if (cerrada_ || !Habilitado(b)) return;
  // The focus moves before the handler runs, so a cell being left applies its leave rules first.
  PonFoco({FocoProv::Tipo::Boton, 0, 0, 0, b});
  Boton fila{};
  if (BotonFila(b, fila)) {
    Actual().Pulsa(fila);
    TomaFoco();
    // Finalizar also gives the window back its buttons once the list has finished.
    if (b == BotonProv::Finalizar) Finalizar();
    return;
  }
  switch (b) {
    case BotonProv::ConfProv: AbreLista(LProvincias); break;
    case BotonProv::ConfDistritos: AbreLista(LDistritos); break;
    case BotonProv::ConfPaises: AbreLista(LPaises); break;
    case BotonProv::ConfPrefijos: AbreLista(LPrefijos); break;
    case BotonProv::ConfZonaCq: AbreLista(LZonasCq); break;
    case BotonProv::ConfEstaciones: AbreLista(LEstaciones); break;
    case BotonProv::InsertarProv: InsertarProv_Click(); break;
    case BotonProv::InsertarDist: InsertarDist_Click(); break;
    case BotonProv::Aceptar: Aceptar_Click(); break;
    case BotonProv::Cancelar: cerrada_ = true; break;
    default: break;  // ConfSufijos has no action
  }
}

bool EditorListProv::Form_KeyDown(int codigo, int modificadores) {
  // Function keys count only without modifiers; a disabled one falls through to the navigation
  // check.
  if (modificadores == 0) {
    BotonProv boton{};
    bool funcion = true;
    switch (codigo) {
      case tecla::F12: boton = BotonProv::Anadir; break;
      case tecla::F10: boton = BotonProv::Finalizar; break;
      case tecla::F3: boton = BotonProv::Modificar; break;
      case tecla::F4: boton = BotonProv::Borra; break;
      case tecla::Esc: boton = BotonProv::Anular; break;
      default: funcion = false;
    }
    if (funcion && Habilitado(boton)) {
      Pulsa(boton);
      return true;
    }
  }
  // The navigation keys work only inside the open list: outside it there is
  // no cursor row, and a row started there would be stored unseen.
  if (!abierta_ || cerrada_ || !Actual().NavegacionActiva) return false;
  // A navigation key may have moved the open list's focus, so the window copies it.
  if (!Actual().KeyDown(codigo)) return false;
  TomaFoco();
  return true;
}

// ---------------------------------------------------------------- focus, cells and boxes

void EditorListProv::TomaFoco() {
  // Copies the open list's focus into the window's own; Ninguno leaves the window's focus as it
  // was.
  const Foco& f = Actual().FocoActual();
  switch (f.tipo) {
    case Foco::Tipo::Serie: foco_ = {FocoProv::Tipo::Serie, ModoLista, f.fila, 0, BotonProv::Cancelar}; break;
    case Foco::Tipo::Celda: foco_ = {FocoProv::Tipo::Celda, ModoLista, f.fila, f.columna, BotonProv::Cancelar}; break;
    case Foco::Tipo::Boton: {
      BotonProv b = BotonProv::Cancelar;
      switch (f.boton) {
        // The list's ConfProv becomes the choice button of the open kind, which relies on the
        // choice buttons coming first in BotonProv, in ModoLista order.
        case Boton::ConfProv: b = static_cast<BotonProv>(ModoLista); break;
        case Boton::Finalizar: b = BotonProv::Finalizar; break;
        case Boton::Anadir: b = BotonProv::Anadir; break;
        case Boton::Modificar: b = BotonProv::Modificar; break;
        case Boton::Borra: b = BotonProv::Borra; break;
        case Boton::Anular: b = BotonProv::Anular; break;
        case Boton::Aceptar: b = BotonProv::Aceptar; break;
        case Boton::Cancelar: b = BotonProv::Cancelar; break;
      }
      foco_ = {FocoProv::Tipo::Boton, 0, 0, 0, b};
      break;
    }
    case Foco::Tipo::Ninguno: break;
  }
}

void EditorListProv::PonFoco(const FocoProv& foco) {
  // Setting the same focus again does nothing, so leave handling never runs twice for one move.
  if (foco == foco_) return;
  const FocoProv anterior = foco_;
  foco_ = foco;
  const bool enRejilla = foco.tipo == FocoProv::Tipo::Serie || foco.tipo == FocoProv::Tipo::Celda;
  // The cell left runs its leave handling in its own list.
  if ((anterior.tipo == FocoProv::Tipo::Serie || anterior.tipo == FocoProv::Tipo::Celda) &&
      (!enRejilla || anterior.modo != foco.modo))
    Lista(anterior.modo).PonFoco(Foco{});
  // Serie and Celda target the list named in the focus, which need not be the open one.
  if (foco.tipo == FocoProv::Tipo::Serie) {
    Lista(foco.modo).PonFoco(Foco::EnSerie(foco.fila));
  } else if (foco.tipo == FocoProv::Tipo::Celda) {
    Lista(foco.modo).PonFoco(Foco::EnCelda(foco.fila, foco.columna));
  } else if (foco.tipo == FocoProv::Tipo::Boton) {
    Boton b{};
    // Row buttons and the exit buttons are forwarded to the open list; any other button leaves
    // that list without focus.
    if (BotonFila(foco.boton, b)) Actual().PonFoco(Foco::EnBoton(b));
    else if (foco.boton == BotonProv::Aceptar) Actual().PonFoco(Foco::EnBoton(Boton::Aceptar));
    else if (foco.boton == BotonProv::Cancelar) Actual().PonFoco(Foco::EnBoton(Boton::Cancelar));
    else Actual().PonFoco(Foco{});
  } else {
    Actual().PonFoco(Foco{});
  }
}

void EditorListProv::Escribe(int modo, int fila, int columna, std::string_view texto) {
  Lista(modo).Escribe(fila, columna, texto);
}

// Enter is acted on only in the open list, whereas Escribe passes typing to any list.
void EditorListProv::Intro(int modo, int fila, int columna) {
  if (modo != ModoLista) return;
  Lista(modo).Intro(fila, columna);
  TomaFoco();
}

// Five suffix boxes; a change is ignored while their frame is off, and a tick equal to the current
// one changes nothing.
void EditorListProv::MarcaSufijo(int indice, bool marcada) {
  if (indice < 0 || indice >= 5 || !marcos_[kFormatoSufijo]) return;
  auto& casilla = sufijo_[static_cast<std::size_t>(indice)];
  if (casilla == marcada) return;
  casilla = marcada;
  // TerceraLetra and UltimaLetra exclude each other.
  if (indice == 3 && marcada) sufijo_[4] = false;
  if (indice == 4 && marcada) sufijo_[3] = false;
}

void EditorListProv::MarcaExcluir(int indice, bool marcada) {
  // Each exclusion box uses the frame of the kind with the same index, so the box of a kind out of
  // use is ignored.
  if (indice < 0 || indice >= 5 || !marcos_[static_cast<std::size_t>(indice)]) return;
  excluir_[static_cast<std::size_t>(indice)] = marcada;
}

// ---------------------------------------------------------------- help texts

std::string EditorListProv::TextoAyuda(int Opcion) {
  // Option 1 is the text shown while no list is open, and option 2 the text while one is; any
  // other option gives an empty text.
  const std::string LF = "\n";
  if (Opcion == 1)
    return std::string(".- Para acceder a una lista pulse el botón de 'Configuración o de Ver' correspondiente") +
           LF +
           ".- Solo podrá actualizar una lista si la pantalla de 'CONCURSOS " +
           "está en modo 'ALTA' o 'MODIFICAR'. En caso contrario solo podrá consultar la lista" + LF +
           ".- Pulse 'Aceptar y Salir' para grabar las actualizaciones o 'Cancelar y Salir' " +
           "para salir anulando las actualizaciones.";
  if (Opcion == 2)
    return std::string(".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> ") +
           "para moverse por las listas. Pulse 'Finalizar' cuando termine de consultar o actualizar" + LF +
           ".- Para insertar un nuevo elemento en una lista, situese en la última " +
           "línea y pulse <flecha-abajo>." +
           " Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar." + LF +
           ".- Para Excluir un multiplicador de Provincia o Distrito, situese en la " +
           "linea correspondiente y escriba SI en la columna Exc";
  return {};
}

// Any other option leaves the current text unchanged.
void EditorListProv::CargaInformacion(int Opcion) {
  if (Opcion == 1 || Opcion == 2) informacion_ = TextoAyuda(Opcion);
}

}  // namespace listeditors
