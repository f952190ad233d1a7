#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "database/listas_ocultas.h"
#include "plataforma/texto.h"

namespace listas {
namespace {

// Each working list has one name, each name one list; a name is found
// without regard to case, and a name of no list finds nothing.
TEST(ListasTrabajo, CadaListaTieneSuNombreYCadaNombreSuLista) {
  std::set<std::string_view> nombres;
  for (int i = 0; i < kNumeroListasTrabajo; ++i) {
    const auto lista = static_cast<ListaTrabajo>(i);
    const std::string_view nombre = NombreLista(lista);
    SCOPED_TRACE(std::string(nombre));
    EXPECT_TRUE(nombre.starts_with("Lista"));
    EXPECT_TRUE(nombres.insert(nombre).second);
    EXPECT_EQ(ListaDeNombre(nombre), lista);
    EXPECT_EQ(ListaDeNombre(plataforma::Mayusculas(std::string(nombre))), lista);
  }
  EXPECT_EQ(nombres.size(), 24u);
  for (std::string_view ajeno : {"", "Lista", "NoEsUnaLista", "ListaProv ", "ListaEstaciones", "ListaEspeciales"})
    EXPECT_EQ(ListaDeNombre(ajeno), std::nullopt) << ajeno;
}

// The groups hold every working list once, in the order of the enum, each
// with one column.
TEST(ListasTrabajo, LosGruposRecorrenLasListasEnOrden) {
  int siguiente = 0;
  for (const DefinicionGrupo& g : Grupos()) {
    EXPECT_EQ(g.listas.size(), g.columnas.size()) << g.tabla;
    EXPECT_FALSE(g.listas.empty()) << g.tabla;
    for (ListaTrabajo l : g.listas) EXPECT_EQ(static_cast<int>(l), siguiente++) << NombreLista(l);
  }
  EXPECT_EQ(siguiente, kNumeroListasTrabajo);
}

TEST(ListasTrabajo, CadaListaSeGuardaAparte) {
  ListasOcultas l = ListasVacias();
  for (int i = 0; i < kNumeroListasTrabajo; ++i) l[static_cast<ListaTrabajo>(i)] = {std::to_string(i)};
  for (int i = 0; i < kNumeroListasTrabajo; ++i)
    EXPECT_EQ(l[static_cast<ListaTrabajo>(i)], std::vector<std::string>{std::to_string(i)});
  LimpiaListas(l);
  EXPECT_EQ(l, ListasVacias());
}

}  // namespace
}  // namespace listas
