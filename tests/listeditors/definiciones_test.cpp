// Each list editor copies in and back exactly the working lists of one
// stored group, in the group's order: a list left out, or one of another
// group, would be lost or stored in the wrong table when the contest is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/listas_ocultas.h"
#include "listeditors/estaciones_especiales.h"
#include "listeditors/listas_referencia.h"
#include "listeditors/mult_especiales.h"

namespace listeditors {
namespace {

TEST(DefinicionesDeEditores, CadaEditorCopiaLasListasDeUnGrupo) {
  struct Caso {
    const char* editor;
    DefinicionEditor definicion;
    listas::Grupo grupo;
  };
  const Caso casos[] = {
      {"provincias", EditorListaReferencia::DefinicionLista(LProvincias), listas::Grupo::Provincias},
      {"distritos", EditorListaReferencia::DefinicionLista(LDistritos), listas::Grupo::Distritos},
      {"paises", EditorListaReferencia::DefinicionLista(LPaises), listas::Grupo::Paises},
      {"prefijos", EditorListaReferencia::DefinicionLista(LPrefijos), listas::Grupo::Prefijos},
      {"zonas CQ", EditorListaReferencia::DefinicionLista(LZonasCq), listas::Grupo::Cq},
      {"estaciones", EditorListaReferencia::DefinicionLista(LEstaciones), listas::Grupo::MultEstaciones},
      {"estaciones especiales", EditorEstacionesEspeciales::Definicion(), listas::Grupo::Especiales},
      {"multiplicadores especiales", EditorMultEspeciales::Definicion(), listas::Grupo::MultEspeciales},
  };
  std::vector<int> copias(listas::kNumeroListasTrabajo, 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.editor);
    EXPECT_EQ(c.definicion.listas, listas::Definicion(c.grupo).listas);
    EXPECT_EQ(c.definicion.listas.size(), c.definicion.columnas.size());
    for (listas::ListaTrabajo l : c.definicion.listas) ++copias[static_cast<std::size_t>(l)];
  }
  // Between them the editors copy every working list, each once.
  for (int i = 0; i < listas::kNumeroListasTrabajo; ++i)
    EXPECT_EQ(copias[static_cast<std::size_t>(i)], 1) << listas::NombreLista(static_cast<listas::ListaTrabajo>(i));
}

}  // namespace
}  // namespace listeditors
