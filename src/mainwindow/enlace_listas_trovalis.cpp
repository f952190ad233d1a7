/*
 * Adapts the main window's editor to the list editors' interface by forwarding each call to the
 * EditorPrincipal held from construction, which must outlive the link. Reads come either from the
 * run's context or from Concurso(), which returns a whole snapshot of the contest by value on each
 * call. Writes go back the same way: working lists through PonLista, the suffix format through
 * PonSufijo, and the exclude-own flags straight into the context. Out-of-range indices and unknown
 * option names come back false rather than failing.
 */
#include "mainwindow/enlace_listas_trovalis.h"

#include <cctype>

#include "database/conexiones.h"
#include "mainwindow/editor_principal.h"

namespace principal {

namespace {

// Byte-by-byte comparison that ignores ASCII case; strings of different length never match, so
// "qsl" matches "QSL" but "QSL" does not match "QSLS".
bool IgualSinCaso(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

int EnlaceListasTrovalis::ListasSoloConsulta() const { return editor_.Contexto().ListasSoloConsulta; }

std::vector<std::string> EnlaceListasTrovalis::Lista(listas::ListaTrabajo lista) const {
  return editor_.Concurso().Lista(lista);
}

void EnlaceListasTrovalis::PonLista(listas::ListaTrabajo lista, const std::vector<std::string>& items) {
  editor_.PonLista(lista, items);
}

listeditors::DefinicionCampo EnlaceListasTrovalis::Campo(std::string_view tabla, std::string_view campo) const {
  // The table and the field are looked up by name in the shared contest database's definitions;
  // only the type and size are passed on.
  dao::Field f = editor_.Contexto().BaseConcursos.TableDefs()[tabla].Fields()[campo];
  return {f.Type(), f.Size()};
}

std::string EnlaceListasTrovalis::TituloBanda(int indice) const { return editor_.TituloBanda(indice); }

bool EnlaceListasTrovalis::BandaMarcada(int indice) const {
  // The range check comes before indexing the snapshot's band array, so any index outside 0 to
  // kNumeroBandas - 1 gives false.
  if (indice < 0 || indice >= kNumeroBandas) return false;
  return editor_.Concurso().Bandas[static_cast<std::size_t>(indice)];
}

bool EnlaceListasTrovalis::ModoMarcado(int indice) const {
  if (indice < 0 || indice >= kNumeroModos) return false;
  return editor_.Concurso().Modos[static_cast<std::size_t>(indice)];
}

// The list editors name an option by its database column, so the options are searched in load
// order and compared case-insensitively; the first match decides, and a name matching no column
// gives false.
bool EnlaceListasTrovalis::OpcionMarcada(std::string_view nombre) const {
  for (Opcion o : OpcionesEnOrdenDeCarga())
    if (IgualSinCaso(ColumnaOpcion(o), nombre)) return editor_.OpcionMarcada(o);
  return false;
}

listeditors::FormatoSufijo EnlaceListasTrovalis::Sufijo() const {
  const FormatoSufijoConcurso f = editor_.Concurso().Sufijo;
  // The array order is first number, first, second and third letter, then last letter; PonSufijo
  // reads back in the same order, so both must change together.
  return {f.PrimerNumero, f.PrimeraLetra, f.SegundaLetra, f.TerceraLetra, f.UltimaLetra};
}

void EnlaceListasTrovalis::PonSufijo(const listeditors::FormatoSufijo& f) {
  editor_.PonSufijo({f[0], f[1], f[2], f[3], f[4]});
}

listeditors::ExcluirPropios EnlaceListasTrovalis::Exclusiones() const {
  const ContextoConcurso& c = editor_.Contexto();
  return {c.OpcionExcluirMismaProv, c.OpcionExcluirMismoDist, c.OpcionExcluirMismoPais, c.OpcionExcluirMismoPrefijo,
          c.OpcionExcluirMismaZonaCQ};
}

// These flags live in the run's context, not in the contest snapshot, so they take effect without
// PonLista or PonSufijo; the order matches Exclusiones.
void EnlaceListasTrovalis::PonExclusiones(const listeditors::ExcluirPropios& o) {
  ContextoConcurso& c = editor_.Contexto();
  c.OpcionExcluirMismaProv = o[0];
  c.OpcionExcluirMismoDist = o[1];
  c.OpcionExcluirMismoPais = o[2];
  c.OpcionExcluirMismoPrefijo = o[3];
  c.OpcionExcluirMismaZonaCQ = o[4];
}

}  // namespace principal
