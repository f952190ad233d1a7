/*
 * A grid editor over a set of parallel working lists. It copies the lists from `principal_`, lets
 * the user page through them in a grid of `NumeroLineas` rows and, when `Editable()`, add, change
 * and delete elements, and writes them back only on Aceptar. The cursor is the pair
 * `ElementoActual` (1-based element) and `LineaActual` (1-based grid row), where 0 means no row.
 * `Form_Load` must run before `Form_Activate`; ConfProv opens the list and Finalizar closes it.
 * `EstadoLinea` ("ALTA" for a new row, "MODIFICAR" for an edited one) decides which keys work and
 * which save Anadir runs.
 */
#include "listeditors/editor_cuadricula.h"

#include <algorithm>
#include <stdexcept>

#include "plataforma/mensajes.h"
#include "plataforma/texto.h"

namespace listeditors {

// Throws `invalid_argument` unless columns, lists and the new-row template have the same count and
// there is at least one grid row. Every later loop indexes cells and lists by the same position.
EditorCuadricula::EditorCuadricula(EnlaceListas& principal, DefinicionEditor definicion)
    : principal_(principal), def_(std::move(definicion)) {
  if (def_.columnas.size() != def_.listas.size() || def_.filaNueva.size() != def_.columnas.size() ||
      def_.numeroLineas < 1)
    throw std::invalid_argument("definicion de editor incoherente");
  // One working copy per list, empty until `CargaListasConcurso`.
  listas_.resize(def_.listas.size());
}

// Linear search by name; returns -1 for a name that is not a column, which `AjustaCampos` skips.
int EditorCuadricula::Columna(std::string_view nombre) const {
  for (std::size_t c = 0; c < def_.columnas.size(); ++c)
    if (def_.columnas[c] == nombre) return static_cast<int>(c);
  return -1;
}

// Returns the editor's copy of the first column bound to `lista`, and throws `out_of_range` if no
// column holds it.
const std::vector<std::string>& EditorCuadricula::Lista(listas::ListaTrabajo lista) const {
  for (std::size_t c = 0; c < def_.listas.size(); ++c)
    if (def_.listas[c] == lista) return listas_[c];
  throw std::out_of_range("lista desconocida: " + std::string(listas::NombreLista(lista)));
}

std::string EditorCuadricula::TituloConfProv() const { return Editable() ? "Insertar Especiales" : "Explorar Lista"; }
std::string EditorCuadricula::TituloFinalizar() const {
  return Editable() ? "Finalizar Insertar" : "Finalizar Explorar";
}

// ---------------------------------------------------------------- loading

void EditorCuadricula::Form_Load() {
  // Sizes the grid and the column limits before the rows are created, so that `Escribe` has a
  // limit for every column.
  NumeroLineas = def_.numeroLineas;
  AjustaCampos();
  // CreaCuadriculas: every row of the grid, empty and unlocked.
  const auto filas = static_cast<std::size_t>(NumeroLineas);
  celdas_.assign(filas, std::vector<std::string>(def_.columnas.size()));
  serie_.assign(filas, {});
  marcada_.assign(filas, false);
  bloqueada_.assign(filas, false);
  CargaInformacion(1);
  NavegacionActiva = true;
}

// Sets the cell length for a field's type: Text uses the field's own size, the others a fixed
// width. A type not in the switch leaves `Longitud` as it was.
void EditorCuadricula::VerLongitudTipoCampo(const DefinicionCampo& campo, int& Longitud) {
  switch (campo.tipo) {
    case dao::Tipo::Boolean: Longitud = 2; break;
    case dao::Tipo::Integer: Longitud = 5; break;
    case dao::Tipo::Long: Longitud = 11; break;
    case dao::Tipo::Double: Longitud = 11; break;
    case dao::Tipo::Date: Longitud = 10; break;
    case dao::Tipo::Text: Longitud = campo.tamano; break;
  }
}

// Every column starts at `longitudFija`. Table fields that are also grid columns take their type's
// length, and fields with no column are ignored.
void EditorCuadricula::AjustaCampos() {
  longitudes_.assign(def_.columnas.size(), def_.longitudFija);
  int Longitud = 0;
  for (const std::string& campo : def_.camposTabla) {
    VerLongitudTipoCampo(principal_.Campo(def_.tabla, campo), Longitud);
    const int c = Columna(campo);
    if (c >= 0) longitudes_[static_cast<std::size_t>(c)] = Longitud;
  }
}

// Draws the first page from element 1 with row 0 locked, and leaves focus on Cancelar.
void EditorCuadricula::Form_Activate() {
  CargaListasConcurso();
  ActivaBotonesSalida();
  NumeroElementos = NumeroEspeciales;
  BloqueaLinea(1, 0);
  ElementoActual = 0;
  LineaActual = 0;
  MuestraLista();
  PonFoco(Foco::EnBoton(Boton::Cancelar));
}

void EditorCuadricula::CargaListasConcurso() {
  for (std::size_t c = 0; c < listas_.size(); ++c) listas_[c] = principal_.Lista(def_.listas[c]);
  // The lists are parallel: a shorter one is padded so that every element
  // has all its columns.
  std::size_t n = listas_.empty() ? 0 : listas_[0].size();
  // Every list takes the first list's size, so a longer one also loses its tail entries.
  for (auto& l : listas_) l.resize(n);
  Habilita(Boton::ConfProv, true);
  NumeroEspeciales = static_cast<std::int32_t>(n);
}

// ---------------------------------------------------------------- the list

void EditorCuadricula::ConfProv_Click() {
  // In browse mode there is nothing to open for an empty list, so focus just returns to Cancelar.
  if (NumeroEspeciales == 0 && !Editable()) {
    PonFoco(Foco::EnBoton(Boton::Cancelar));
    return;
  }
  CargaInformacion(2);
  NumeroElementos = NumeroEspeciales;
  ActivaBotonesConfiguracion(false);
  ActivaBotonesLista();
  listaAbierta_ = true;
  ElementoActual = 0;
  LineaActual = 0;
  // For an empty list the cursor stays at row 0, which lets Abajo start the first new row.
  if (NumeroElementos > 0) {
    BloqueaLinea(1, 0);
    MuestraLista();
    MarcaLineaActual(true);
  }
  PonFoco(Foco::EnSerie(0));
}

void EditorCuadricula::Finalizar_Click() {
  ActivaBotonesConfiguracion(true);
  ActivaBotonesSalida();
  MarcaLineaActual(false);
  if (NumeroElementos > 0) {
    BloqueaLinea(1, 0);
    ElementoActual = 0;
    LineaActual = 0;
    MuestraLista();
  }
  // Keeps the count after any additions or deletions, so reopening the list or Form_Activate sees
  // it.
  NumeroEspeciales = NumeroElementos;
  listaAbierta_ = false;
  CargaInformacion(1);
  PonFoco(Foco::EnBoton(Boton::Cancelar));
}

// ---------------------------------------------------------------- drawing

void EditorCuadricula::MuestraLista() {
  // Fills rows 1..`NumeroLineas` with the elements after `ElementoActual` and clears the rows left
  // over. It then rewinds the cursor to row 1. Example: with 10 rows, 13 elements and
  // `ElementoActual` 10, rows 1–3 show 11–13; the cursor then goes to element 11 on row 1.
  for (int i = 1; i <= NumeroLineas; ++i) {
    if (ElementoActual >= NumeroElementos) break;
    ++ElementoActual;
    LineaActual = i;
    RestauraLinea(LineaActual);
  }
  // `LimpiaLinea` takes a 0-based index, so starting at `LineaActual` clears the rows just after
  // the last one drawn.
  for (int fila = std::max(LineaActual, 0); fila < NumeroLineas; ++fila) LimpiaLinea(fila);
  if (LineaActual > 0) {
    ElementoActual -= LineaActual - 1;
    LineaActual = 1;
  }
}

// `Linea` is 1-based and shows element `ElementoActual`. `at()` throws if either index is out of
// range.
void EditorCuadricula::RestauraLinea(int Linea) {
  const auto fila = static_cast<std::size_t>(Linea - 1);
  const auto elemento = static_cast<std::size_t>(ElementoActual - 1);
  serie_.at(fila) = std::to_string(ElementoActual);
  for (std::size_t c = 0; c < listas_.size(); ++c) celdas_.at(fila)[c] = listas_[c].at(elemento);
}

// Unlike `RestauraLinea`, `Linea` here is a 0-based grid index.
void EditorCuadricula::LimpiaLinea(int Linea) {
  const auto fila = static_cast<std::size_t>(Linea);
  serie_.at(fila).clear();
  for (std::string& celda : celdas_.at(fila)) celda.clear();
}

void EditorCuadricula::LimpiaLineas() {
  for (int fila = 0; fila < NumeroLineas; ++fila) LimpiaLinea(fila);
}

// With no cursor row (0), grid row 0 is the one marked.
void EditorCuadricula::MarcaLineaActual(bool Marcar) {
  marcada_.at(static_cast<std::size_t>(LineaActual > 0 ? LineaActual - 1 : 0)) = Marcar;
}

// `Accion` 1 locks the 0-based row; any other value unlocks it.
void EditorCuadricula::BloqueaLinea(int Accion, int Linea) { bloqueada_.at(static_cast<std::size_t>(Linea)) = Accion == 1; }

// Moves the cursor down at most `veces` rows and stops at the last element. It does not redraw.
void EditorCuadricula::BajaCursor(int veces) {
  for (int i = 0; i < veces && ElementoActual < NumeroElementos; ++i) {
    ++LineaActual;
    ++ElementoActual;
  }
}

// Pages from the start until the last element is reached, leaving the cursor on it. Example: with
// 13 elements and 10 rows, pass 1 shows 1–10 and moves to 10; pass 2 shows 11–13 and moves to 13.
// With no elements the loop runs once and draws nothing.
void EditorCuadricula::VaAlFinal() {
  MarcaLineaActual(false);
  ElementoActual = 0;
  LineaActual = 0;
  do {
    MuestraLista();
    BajaCursor(NumeroLineas - 1);
  } while (ElementoActual < NumeroElementos);
  if (NumeroElementos > 0) MarcaLineaActual(true);
}

// Rewinds to the element on row 1. If that is element 1, it beeps and redraws from the start.
// Otherwise it backs up one page plus one, because `MuestraLista` starts after `ElementoActual`.
// Example: with 10 rows and element 11 on row 1, 11−11 gives 0; it draws 1–10 and the cursor goes
// to 10.
void EditorCuadricula::RetrocedePagina() {
  ElementoActual -= LineaActual - 1;
  LineaActual = 1;
  if (ElementoActual <= 1) {
    Pita();
    ElementoActual = 0;
    MuestraLista();
  } else {
    ElementoActual -= NumeroLineas + 1;
    MuestraLista();
    BajaCursor(NumeroLineas - 1);
  }
}

// Beeps at the last element. Otherwise it moves to the page's bottom row and draws the next page
// starting at the element after it.
void EditorCuadricula::AvanzaPagina() {
  if (ElementoActual >= NumeroElementos) {
    Pita();
    return;
  }
  BajaCursor(NumeroLineas - LineaActual);
  MuestraLista();
}

// ---------------------------------------------------------------- keys

bool EditorCuadricula::Form_KeyDown(int codigo, int modificadores) {
  if (modificadores == 0) {
    Boton boton{};
    bool funcion = true;
    switch (codigo) {
      case tecla::F12: boton = Boton::Anadir; break;
      case tecla::F10: boton = Boton::Finalizar; break;
      case tecla::F3: boton = Boton::Modificar; break;
      case tecla::F4: boton = Boton::Borra; break;
      case tecla::Esc: boton = Boton::Anular; break;
      default: funcion = false;
    }
    if (funcion && Habilitado(boton)) {
      Pulsa(boton);
      return true;
    }
  }
  // The navigation keys work only inside the open list: outside it there is
  // no cursor row, and a row started there would be stored unseen.
  if (NavegacionActiva && listaAbierta_ && !cerrada_) return KeyDown(codigo);
  return false;
}

bool EditorCuadricula::KeyDown(int codigo) {
  // Read once, before any branch changes the row state.
  const bool alta = EstadoLinea == "ALTA";
  const bool vacia = NumeroElementos == 0;
  switch (codigo) {
    case tecla::Abajo:
      // A new row must be saved or dropped before moving down.
      if (alta) {
        Pita();
      } else if (LineaActual == 0) {
        if (Editable()) {
          LineaActual = 1;
          IniciaAlta();
          MarcaLineaActual(true);
          PonFoco(Foco::EnCelda(LineaActual - 1, def_.primeraCelda));
        }
      } else if (ElementoActual >= NumeroElementos) {
        if (Editable()) {
          MarcaLineaActual(false);
          if (LineaActual == NumeroLineas) {
            LimpiaLineas();
            LineaActual = 1;
          } else {
            ++LineaActual;
          }
          IniciaAlta();
          MarcaLineaActual(true);
          PonFoco(Foco::EnCelda(LineaActual - 1, def_.primeraCelda));
        }
      } else if (LineaActual == NumeroLineas) {
        MarcaLineaActual(false);
        LimpiaLineas();
        AvanzaPagina();
        MarcaLineaActual(true);
        FocoSerie();
      } else {
        MarcaLineaActual(false);
        ++ElementoActual;
        ++LineaActual;
        MarcaLineaActual(true);
        FocoSerie();
      }
      return true;

    case tecla::Arriba:
      if (LineaActual == 0) {
        Pita();
        PonFoco(Foco::EnSerie(0));
      } else if (alta) {
        EstadoLinea.clear();
        BloqueaLinea(1, LineaActual - 1);
        LimpiaLinea(LineaActual - 1);
        MarcaLineaActual(false);
        if (LineaActual == 1 && vacia) {
          ActivaBotonesLista();
          LineaActual = 0;
        } else if (LineaActual == 1) {
          // After a new row on a fresh page, `ElementoActual` is the last element. Adding one
          // makes `RetrocedePagina` show the page that ends with it: 10 elements and 10 rows give
          // 11−11=0, which draws 1–10.
          ++ElementoActual;
          RetrocedePagina();
          MarcaLineaActual(true);
          ActivaBotonesLista();
        } else {
          --LineaActual;
          MarcaLineaActual(true);
          ActivaBotonesLista();
        }
        Pita();
        FocoSerie();
      } else if (LineaActual == 1 && ElementoActual == 1) {
        Pita();
        FocoSerie();
      } else if (LineaActual == 1) {
        MarcaLineaActual(false);
        LimpiaLineas();
        RetrocedePagina();
        MarcaLineaActual(true);
        FocoSerie();
      } else {
        MarcaLineaActual(false);
        --LineaActual;
        --ElementoActual;
        MarcaLineaActual(true);
        FocoSerie();
      }
      return true;

    case tecla::RePag:
    case tecla::AvPag:
    case tecla::Fin:
    case tecla::Inicio:
      // Paging keys are refused while a new row is open or the list is empty.
      if (alta) {
        Pita();
      } else if (vacia) {
        Pita();
        PonFoco(Foco::EnSerie(0));
      } else if (codigo == tecla::RePag) {
        MarcaLineaActual(false);
        RetrocedePagina();
        MarcaLineaActual(true);
        FocoSerie();
      } else if (codigo == tecla::AvPag) {
        MarcaLineaActual(false);
        AvanzaPagina();
        MarcaLineaActual(true);
        FocoSerie();
      } else if (codigo == tecla::Fin) {
        VaAlFinal();
        FocoSerie();
      } else {
        MarcaLineaActual(false);
        ElementoActual = 0;
        LineaActual = 0;
        MuestraLista();
        MarcaLineaActual(true);
        FocoSerie();
      }
      return true;

    default:
      return false;
  }
}

// ---------------------------------------------------------------- rows

void EditorCuadricula::IniciaAlta() {
  DesactivaBotones();
  Habilita(Boton::Anadir, true);
  const auto fila = static_cast<std::size_t>(LineaActual - 1);
  serie_.at(fila) = std::to_string(static_cast<std::int64_t>(NumeroElementos) + 1);
  celdas_.at(fila) = def_.filaNueva;
  BloqueaLinea(0, LineaActual - 1);
  EstadoLinea = "ALTA";
}

// Needs a cursor row. Navigation stays off until Anadir saves or Anular restores the row.
void EditorCuadricula::Modificar_Click() {
  if (LineaActual < 1 || ElementoActual < 1) return;
  DesactivaBotones();
  Habilita(Boton::Anular, true);
  Habilita(Boton::Anadir, true);
  BloqueaLinea(0, LineaActual - 1);
  EstadoLinea = "MODIFICAR";
  NavegacionActiva = false;
  PonFoco(Foco::EnCelda(LineaActual - 1, def_.primeraCelda));
}

// With no row state, Anadir does nothing.
void EditorCuadricula::Anadir_Click() {
  PonFoco(Foco::EnBoton(Boton::Anadir));
  if (EstadoLinea == "ALTA")
    GrabaAltaElemento();
  else if (EstadoLinea == "MODIFICAR")
    GrabaModificacion();
}

void EditorCuadricula::GrabaAltaElemento() {
  PonFoco(Foco::EnBoton(Boton::Anadir));
  // If `VerificaFila` rejects the row, it stays open in ALTA.
  if (!VerificaFila()) return;
  const auto fila = static_cast<std::size_t>(LineaActual - 1);
  // Appends to every list so they stay parallel, then pages to the end so the new element shows as
  // the last.
  for (std::size_t c = 0; c < listas_.size(); ++c) listas_[c].push_back(celdas_.at(fila)[c]);
  ++NumeroElementos;
  VaAlFinal();
  ActivaBotonesLista();
  EstadoLinea.clear();
  BloqueaLinea(1, LineaActual - 1);
  FocoSerie();
}

void EditorCuadricula::GrabaModificacion() {
  if (!VerificaFila()) return;
  const auto fila = static_cast<std::size_t>(LineaActual - 1);
  const auto elemento = static_cast<std::size_t>(ElementoActual - 1);
  // Overwrites the cursor's element in every list.
  for (std::size_t c = 0; c < listas_.size(); ++c) listas_[c].at(elemento) = celdas_.at(fila)[c];
  FocoSerie();
  ActivaBotonesLista();
  EstadoLinea.clear();
  BloqueaLinea(1, LineaActual - 1);
  NavegacionActiva = true;
}

// Redraws the row from the lists, dropping any edits typed into its cells.
void EditorCuadricula::Anular_Click() {
  ActivaBotonesLista();
  RestauraLinea(LineaActual);
  BloqueaLinea(1, LineaActual - 1);
  EstadoLinea.clear();
  NavegacionActiva = true;
  FocoSerie();
}

plataforma::Respuesta EditorCuadricula::Mensaje(const std::string& texto, const std::string& titulo,
                                                plataforma::Icono icono, plataforma::Botones botones) const {
  // Without a messenger, the answer comes from `RespuestaPorDefecto` for these buttons.
  if (!mensajero_) return plataforma::RespuestaPorDefecto(botones);
  return mensajero_->Muestra(texto, titulo, icono, botones);
}

void EditorCuadricula::Borra_Click() {
  // Deletes only when the cursor is on an element and the user answers Si.
  if (ElementoActual < 1 || ElementoActual > NumeroElementos) return;
  if (Mensaje("¿ De Verdad quiere ELIMINAR este dato ?", "", plataforma::Icono::Pregunta, plataforma::Botones::SiNo) ==
      plataforma::Respuesta::Si)
    EliminaElemento();
  PonFoco(Foco::EnSerie(NumeroElementos > 0 && LineaActual > 0 ? LineaActual - 1 : 0));
}

void EditorCuadricula::EliminaElemento() {
  --NumeroElementos;
  // Erases at the same index in every list. The count drops first so that `VaAlFinal` stops at the
  // new last element.
  const auto elemento = static_cast<std::ptrdiff_t>(ElementoActual - 1);
  for (auto& l : listas_) l.erase(l.begin() + elemento);
  VaAlFinal();
  ActivaBotonesLista();
}

void EditorCuadricula::Aceptar_Click() {
  // Hands each column back under its `ListaTrabajo`. After closing, buttons and navigation keys
  // are ignored.
  for (std::size_t c = 0; c < listas_.size(); ++c) principal_.PonLista(def_.listas[c], listas_[c]);
  cerrada_ = true;
}

// Closes without writing, so only the editor's copies hold the changes.
void EditorCuadricula::Cancelar_Click() { cerrada_ = true; }

// Moving focus to the button first runs the exit rules of the cell being left, so the row is
// trimmed before a save checks it.
void EditorCuadricula::Pulsa(Boton b) {
  if (cerrada_ || !Habilitado(b)) return;
  PonFoco(Foco::EnBoton(b));
  switch (b) {
    case Boton::ConfProv: ConfProv_Click(); break;
    case Boton::Finalizar: Finalizar_Click(); break;
    case Boton::Anadir: Anadir_Click(); break;
    case Boton::Modificar: Modificar_Click(); break;
    case Boton::Borra: Borra_Click(); break;
    case Boton::Anular: Anular_Click(); break;
    case Boton::Aceptar: Aceptar_Click(); break;
    case Boton::Cancelar: Cancelar_Click(); break;
  }
}

// Throws unless there is one column per list. Columns are sized to the first, rows are unlocked,
// the row state is cleared and the first page is shown; `NumeroEspeciales` is not changed.
void EditorCuadricula::ReemplazaLista(std::vector<std::vector<std::string>> columnas) {
  if (columnas.size() != listas_.size()) throw std::invalid_argument("columnas de lista incoherentes");
  MarcaLineaActual(false);
  LimpiaLineas();
  const std::size_t n = columnas.empty() ? 0 : columnas[0].size();
  for (auto& l : columnas) l.resize(n);
  listas_ = std::move(columnas);
  EstadoLinea.clear();
  NavegacionActiva = true;
  for (int fila = 0; fila < NumeroLineas; ++fila) BloqueaLinea(1, fila);
  ElementoActual = 0;
  LineaActual = 0;
  NumeroElementos = static_cast<std::int32_t>(n);
  BloqueaLinea(1, 0);
  MuestraLista();
  MarcaLineaActual(true);
  ActivaBotonesLista();
}

// ---------------------------------------------------------------- buttons

void EditorCuadricula::ActivaBotonesSalida() {
  Habilita(Boton::Finalizar, false);
  Habilita(Boton::Anadir, false);
  Habilita(Boton::Modificar, false);
  Habilita(Boton::Borra, false);
  Habilita(Boton::Anular, false);
  Habilita(Boton::Aceptar, Editable());
  Habilita(Boton::Cancelar, true);
}

// Inside the list, Finalizar is the only way out. Modificar and Borra need an editable list with
// at least one element.
void EditorCuadricula::ActivaBotonesLista() {
  const bool conElementos = Editable() && NumeroElementos >= 1;
  Habilita(Boton::Finalizar, true);
  Habilita(Boton::Anadir, false);
  Habilita(Boton::Modificar, conElementos);
  Habilita(Boton::Borra, conElementos);
  Habilita(Boton::Anular, false);
  Habilita(Boton::Aceptar, false);
  Habilita(Boton::Cancelar, false);
}

// Leaves ConfProv, Aceptar and Cancelar as they were.
void EditorCuadricula::DesactivaBotones() {
  Habilita(Boton::Finalizar, false);
  Habilita(Boton::Anadir, false);
  Habilita(Boton::Modificar, false);
  Habilita(Boton::Borra, false);
  Habilita(Boton::Anular, false);
}

void EditorCuadricula::ActivaBotonesConfiguracion(bool Activar) { Habilita(Boton::ConfProv, Activar); }

// ---------------------------------------------------------------- cells

void EditorCuadricula::PonFoco(const Foco& foco) {
  // Setting the same focus does nothing. Leaving a cell runs its exit rules after the new focus is
  // set.
  if (foco == foco_) return;
  const Foco anterior = foco_;
  foco_ = foco;
  if (anterior.tipo == Foco::Tipo::Celda) SaleDeCelda(anterior.fila, anterior.columna);
}

void EditorCuadricula::SaleDeCelda(int fila, int columna) {
  // Grids with free cells keep text exactly as typed and skip the exit rules.
  if (def_.celdasLibres) return;
  std::string& texto = celdas_.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(columna));
  texto = plataforma::Recorta(texto);
  ReglasSalida(fila, columna);
}

void EditorCuadricula::Escribe(int fila, int columna, std::string_view texto) {
  // Text is uppercased unless cells are free, then cut to the column's limit; a limit of 0 or less
  // means no limit. Example: with a limit of 5, "abcdefg" becomes "ABCDE".
  std::string t = def_.celdasLibres ? std::string(texto) : plataforma::Mayusculas(texto);
  const int maximo = longitudes_.at(static_cast<std::size_t>(columna));
  if (maximo > 0 && plataforma::Longitud(t) > static_cast<std::size_t>(maximo))
    t = plataforma::Izquierda(t, static_cast<std::size_t>(maximo));
  celdas_.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(columna)) = std::move(t);
}

// Enter moves to the next column in `ordenIntro`, wrapping from the last to the first. A column
// not in the order ignores Enter.
void EditorCuadricula::Intro(int fila, int columna) {
  const auto& orden = def_.ordenIntro;
  auto it = std::find(orden.begin(), orden.end(), columna);
  if (it == orden.end()) return;
  ++it;
  if (it == orden.end()) it = orden.begin();
  PonFoco(Foco::EnCelda(fila, *it));
}

// ---------------------------------------------------------------- help texts

std::string EditorCuadricula::TextoAyuda(int Opcion) {
  const std::string LF = "\n";
  if (Opcion == 1)
    return ".- Para acceder a la lista pulse el botón de 'Insertar o de Explorar' " + LF +
           ".- Solo podrá actualizar la lista si la pantalla de 'CONCURSOS " +
           "está en modo 'ALTA' o 'MODIFICAR'. En caso contrario solo podrá recorrer la lista" + LF +
           ".- Pulse 'Aceptar y Salir' para grabar las actualizaciones o 'Cancelar y Salir' " +
           "para salir anulando las actualizaciones.";
  if (Opcion == 2)
    return ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> "
           "para moverse por las listas. Pulse 'Finalizar' cuando termine de Explorar o Insertar" +
           LF + ".- Para insertar un nuevo elemento en la lista, situese en la última " +
           "línea y pulse <flecha-abajo>." + " Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar." + LF +
           ".- Un * significa que vale cualquier valor. Algunas combinaciones son excluyentes, " +
           "por ejemplo: Matrículas con Distritos o Estaciones con el resto.";
  return {};
}

void EditorCuadricula::CargaInformacion(int Opcion) {
  // Any other option keeps the current help text.
  if (Opcion == 1 || Opcion == 2) informacion_ = TextoAyuda(Opcion);
}

}  // namespace listeditors
