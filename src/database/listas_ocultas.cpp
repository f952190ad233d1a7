/*
 * Moves a contest's hidden work lists to and from the database tables of their group, with every
 * row tagged by the contest's NumeroOrden. Each list holds one column's texts, and kGrupos ties
 * each group to its table, its lists and its columns in the same order. Carga fills the lists from
 * the rows. Graba trims the lists by the contest options and adds rows for a new contest, while
 * Actualiza trims them and brings the existing rows in line. Values are converted both ways:
 * exclusion flags as "SI", zero points as empty text, empty wildcard columns as "*".
 */
#include "database/listas_ocultas.h"

#include <stdexcept>

#include "database/conexiones.h"
#include "plataforma/texto.h"

namespace listas {

namespace {

using enum ListaTrabajo;

// Column c of each table is filled from list c of the same entry. The first list decides how many
// rows a group has, and a shorter list gives empty text for its missing items.
const std::array<DefinicionGrupo, kNumeroGrupos> kGrupos = {{
    {Grupo::Provincias, "ListaProv", {ListaProv, ListaExProv}, {"CodigoProv", "ProvExcluida"}},
    {Grupo::Distritos, "ListaDistritos", {ListaDistritos, ListaExDistritos}, {"CodigoDistrito", "DistritoExcluido"}},
    {Grupo::MultEstaciones, "ListaMultEspeciales", {ListaMultEstEsp}, {"MultEstacion"}},
    {Grupo::Paises, "ListaPaises", {ListaExPaises}, {"DxccExcluido"}},
    {Grupo::Prefijos, "ListaPrefijos", {ListaExPrefijos}, {"PrefijoExcluido"}},
    {Grupo::Cq, "ListaCq", {ListaExZonasCq}, {"CqExcluido"}},
    {Grupo::Especiales,
     "ListaEspeciales",
     {ListaEstEsp, ListaPreEsp, ListaDistEsp, ListaProvEsp, ListaBandaEsp, ListaModoEsp, ListaPuntosEsp,
      ListaPuntosRefEsp},
     {"Estacion", "Prefijo", "Distrito", "Provincia", "Banda", "Modo", "Puntos", "PuntosRef"}},
    {Grupo::MultEspeciales,
     "MultEspeciales",
     {ListaEstMultEsp, ListaPaisMultEsp, ListaDistritoMultEsp, ListaPrefijoMultEsp, ListaProvinciasMultEsp,
      ListaZonaCqMultEsp, ListaOtrosMultEsp, ListaPuntosMultEsp},
     {"Estacion", "Pais", "Distrito", "Prefijo", "Provincia", "ZonaCQ", "OtrasSiglas", "Puntos"}},
}};

// Turns each name of the work-list macro into its text, so kNombresListas[i] is the name of the
// list whose enum value is i.
#define TROVALIS_LISTA_TRABAJO_NOMBRE(nombre) #nombre,
constexpr std::array<std::string_view, kNumeroListasTrabajo> kNombresListas = {
    TROVALIS_LISTAS_TRABAJO(TROVALIS_LISTA_TRABAJO_NOMBRE)};
#undef TROVALIS_LISTA_TRABAJO_NOMBRE

// Column 1 of provinces and districts holds the boolean exclusion flag, which the lists carry as
// the text "SI".
bool EsFlag(Grupo g, std::size_t columna) { return (g == Grupo::Provincias || g == Grupo::Distritos) && columna == 1; }
// Puntos is column 6 among special stations and column 7 among special multipliers, because of the
// extra Pais column; the bool adds 1 only for MultEspeciales.
bool EsPuntos(Grupo g, std::size_t columna) {
  return (g == Grupo::Especiales || g == Grupo::MultEspeciales) && columna == 6 + (g == Grupo::MultEspeciales);
}
// Banda, Modo and PuntosRef of a special station: "*" for any value.
bool EsComodin(Grupo g, std::size_t columna) {
  return g == Grupo::Especiales && (columna == 4 || columna == 5 || columna == 7);
}
// The groups whose rows Actualiza matches by their first column's value; the two special groups
// are deleted and rewritten whole instead.
bool TieneValores(Grupo g) {
  return g == Grupo::Provincias || g == Grupo::Distritos || g == Grupo::MultEstaciones || g == Grupo::Paises ||
         g == Grupo::Prefijos || g == Grupo::Cq;
}

std::vector<std::string>& Lista(ListasOcultas& l, ListaTrabajo lista) { return l[lista]; }

// Item i of a list; past its end the empty text.
std::string Item(const std::vector<std::string>& lista, std::size_t i) {
  return i < lista.size() ? lista[i] : std::string();
}

// Whether the group is stored, and the exclusion option of the group.
struct Condicion {
  bool guardar;
  bool excluir;
};

// For a new contest the per-band options do not store a group. Countries, prefixes and CQ zones
// are stored only when their exclusion option is also set, and the two special groups follow only
// their own option.
Condicion CondicionDe(Grupo g, const OpcionesListas& o, bool nuevo) {
  switch (g) {
    case Grupo::Provincias: return {o.CadaProv || (!nuevo && o.ProvPorBanda), o.ExcluirProv};
    case Grupo::Distritos: return {o.CadaDistrito || (!nuevo && o.DistritoPorBanda), o.ExcluirDistrito};
    case Grupo::MultEstaciones: return {o.CadaEstacion || o.EstacionPorBanda, true};
    case Grupo::Paises: return {(o.CadaPais || (!nuevo && o.PaisPorBanda)) && o.ExcluirPais, o.ExcluirPais};
    case Grupo::Prefijos:
      return {(o.CadaPrefijo || (!nuevo && o.PrefijoPorBanda)) && o.ExcluirPrefijo, o.ExcluirPrefijo};
    case Grupo::Cq: return {(o.CadaCq || (!nuevo && o.CqPorBanda)) && o.ExcluirCq, o.ExcluirCq};
    case Grupo::Especiales: return {o.RecibirPuntos, true};
    case Grupo::MultEspeciales: return {o.Multiplicadores, true};
  }
  // Reached only for a value outside the enumeration; such a group is not stored.
  return {false, false};
}

// Trims the group's lists by the options and works out the exclusion flag of
// every entry (provinces and districts; the others give an empty vector).
std::vector<bool> Recorta(Grupo g, const OpcionesListas& o, ListasOcultas& l, bool nuevo) {
  const DefinicionGrupo& d = Definicion(g);
  Condicion c = CondicionDe(g, o, nuevo);
  // An unstored group has all its lists emptied, so Graba adds no rows for it and Actualiza
  // deletes all of its rows.
  if (!c.guardar) {
    for (ListaTrabajo lista : d.listas) Lista(l, lista).clear();
    return {};
  }
  if (g != Grupo::Provincias && g != Grupo::Distritos) return {};
  std::vector<std::string>& valores = Lista(l, d.listas[0]);
  std::vector<std::string>& flags = Lista(l, d.listas[1]);
  std::vector<bool> r(valores.size(), false);
  // A new contest without the exclusion option keeps no flags: every entry is false and the flag
  // list is emptied.
  if (nuevo && !c.excluir) {
    flags.clear();
    return r;
  }
  // Example: with exclusion on and flags {"SI", " ", ""}, r becomes {true, false, false} and the
  // flags become {"SI", "", ""}. With exclusion off every entry is false and its flag text is
  // cleared.
  for (std::size_t i = 0; i < valores.size(); ++i) {
    r[i] = c.excluir && Item(flags, i) == "SI";
    if (!r[i] && i < flags.size()) flags[i].clear();
  }
  return r;
}

// A flag column takes the worked-out flag instead of the item's text, and an empty points item is
// stored as 0.
dao::Variant ValorColumna(Grupo g, std::size_t columna, const std::string& item, bool flag) {
  if (EsFlag(g, columna)) return dao::Variant(flag);
  if (EsPuntos(g, columna)) {
    if (item.empty()) return dao::Variant(0);
    return dao::Variant(item);
  }
  // An empty wildcard column means any value, as "*" does (the `Modo`
  // column takes no empty text).
  if (EsComodin(g, columna) && item.empty()) return dao::Variant("*");
  return dao::Variant(item);
}

// Adds one row per entry of the group.
void AgregaFilas(dao::Database& base, Grupo g, std::int32_t numero, const std::vector<bool>& flags, ListasOcultas& l) {
  const DefinicionGrupo& d = Definicion(g);
  dao::Recordset rs = base.OpenRecordset(d.tabla);
  const std::vector<std::string>& primera = Lista(l, d.listas[0]);
  for (std::size_t i = 0; i < primera.size(); ++i) {
    rs.AddNew();
    rs["NumeroOrden"] = dao::Variant(numero);
    for (std::size_t c = 0; c < d.columnas.size(); ++c) {
      // A flags vector shorter than the list, or empty for groups without flags, counts as false.
      bool flag = i < flags.size() && flags[i];
      rs[d.columnas[c]] = ValorColumna(g, c, Item(Lista(l, d.listas[c]), i), flag);
    }
    rs.Update();
  }
  rs.Close();
}

dao::Recordset FilasDelConcurso(dao::Database& base, std::string_view tabla, std::int32_t numero) {
  return base.OpenRecordset("Select * From " + std::string(tabla) + " Where NumeroOrden = ?", {dao::Variant(numero)});
}

// The reverse of ValorColumna for loading. A false or null flag gives "" for a province but " "
// for a district. Null or numeric zero points give empty text, and an empty wildcard gives "*".
std::string TextoCargado(Grupo g, std::size_t columna, const dao::Variant& v) {
  if (EsFlag(g, columna)) {
    bool excluido = !v.IsNull() && v.CBool();
    if (excluido) return "SI";
    return g == Grupo::Provincias ? "" : " ";
  }
  if (EsPuntos(g, columna)) {
    if (v.IsNull()) return "";
    if (v.EsNumero() && v.CDbl() == 0) return "";
    return v.CStr();
  }
  std::string t = v.IsNull() ? std::string() : v.CStr();
  if (EsComodin(g, columna) && t.empty()) return "*";
  return t;
}

}  // namespace

const std::array<DefinicionGrupo, kNumeroGrupos>& Grupos() { return kGrupos; }

// Linear search of kGrupos; a group without an entry throws std::logic_error.
const DefinicionGrupo& Definicion(Grupo grupo) {
  for (const DefinicionGrupo& d : kGrupos)
    if (d.grupo == grupo) return d;
  throw std::logic_error("grupo de listas desconocido");
}

// at() throws std::out_of_range for a value past the table of names.
std::string_view NombreLista(ListaTrabajo lista) { return kNombresListas.at(static_cast<std::size_t>(lista)); }

// Compares without regard to case and returns the first matching name; an unknown name gives no
// value.
std::optional<ListaTrabajo> ListaDeNombre(std::string_view nombre) {
  for (std::size_t i = 0; i < kNombresListas.size(); ++i)
    if (plataforma::IgualesSinCaso(kNombresListas[i], nombre)) return static_cast<ListaTrabajo>(i);
  return std::nullopt;
}

void LimpiaListas(ListasOcultas& l) {
  for (std::vector<std::string>& lista : l) lista.clear();
}

// Only this group's lists are cleared. Each row then appends one item to every list, which keeps
// the lists parallel in the recordset's row order.
void Carga(dao::Database& base, Grupo grupo, std::int32_t numero, ListasOcultas& l) {
  const DefinicionGrupo& d = Definicion(grupo);
  dao::Recordset rs = FilasDelConcurso(base, d.tabla, numero);
  for (ListaTrabajo lista : d.listas) Lista(l, lista).clear();
  for (; !rs.Eof(); rs.MoveNext())
    for (std::size_t c = 0; c < d.columnas.size(); ++c)
      Lista(l, d.listas[c]).push_back(TextoCargado(grupo, c, rs[d.columnas[c]].Value()));
  rs.Close();
}

// Adds rows without deleting any, so it expects a contest number that has no rows yet in the
// group's table.
void Graba(dao::Database& base, Grupo grupo, std::int32_t numero, const OpcionesListas& o, ListasOcultas& l) {
  std::vector<bool> flags = Recorta(grupo, o, l, true);
  AgregaFilas(base, grupo, numero, flags, l);
}

void Actualiza(dao::Database& base, Grupo grupo, std::int32_t numero, const OpcionesListas& o, ListasOcultas& l) {
  const DefinicionGrupo& d = Definicion(grupo);
  // The special groups are rewritten whole: every row of the contest is deleted, then one row is
  // added per entry.
  if (!TieneValores(grupo)) {
    Borra(base, grupo, numero);
    std::vector<bool> flags = Recorta(grupo, o, l, false);
    AgregaFilas(base, grupo, numero, flags, l);
    return;
  }
  std::vector<bool> flags = Recorta(grupo, o, l, false);
  const std::vector<std::string>& valores = Lista(l, d.listas[0]);
  const std::string_view columna = d.columnas[0];
  // Only provinces and districts have a second, flag column. Only for them does Recorta return
  // flags sized to the values, so flags[i] is in range.
  const bool conFlag = d.columnas.size() > 1;

  // First pass: a row whose value is listed stays (with the flag of the
  // place where it was found); any other row goes.
  dao::Recordset rs = FilasDelConcurso(base, d.tabla, numero);
  for (; !rs.Eof(); rs.MoveNext()) {
    // A null value reads as empty text. With duplicate values in the list, the first one found
    // supplies the flag.
    std::string valor = rs[columna].Value().IsNull() ? std::string() : rs[columna].Value().CStr();
    std::size_t i = 0;
    while (i < valores.size() && valores[i] != valor) ++i;
    if (i == valores.size()) {
      rs.Delete();
    } else if (conFlag) {
      rs.Edit();
      rs[d.columnas[1]] = dao::Variant(static_cast<bool>(flags[i]));
      rs.Update();
    }
  }
  rs.Close();

  // Second pass: a listed value without a row gets one.
  rs = FilasDelConcurso(base, d.tabla, numero);
  const std::string criterio = std::string(columna) + " = ?";
  for (std::size_t i = 0; i < valores.size(); ++i) {
    // FindFirst is tried only when the recordset has rows; a value that is found keeps the row the
    // first pass left.
    if (rs.RecordCount() > 0) {
      rs.FindFirst(criterio, {dao::Variant(valores[i])});
      if (!rs.NoMatch()) continue;
    }
    rs.AddNew();
    rs["NumeroOrden"] = dao::Variant(numero);
    rs[columna] = dao::Variant(valores[i]);
    if (conFlag) rs[d.columnas[1]] = dao::Variant(static_cast<bool>(flags[i]));
    rs.Update();
  }
  rs.Close();
}

// Deletes every row of the group's table for the contest number, whatever the options say.
void Borra(dao::Database& base, Grupo grupo, std::int32_t numero) {
  const DefinicionGrupo& d = Definicion(grupo);
  base.Execute("DELETE FROM " + std::string(d.tabla) + " Where NumeroOrden = ?", {dao::Variant(numero)});
}

void BorraResumenCabrillo(dao::Database& base, std::int32_t numero) {
  base.Execute("DELETE FROM ResumenCabrillo Where NumeroOrden = ?", {dao::Variant(numero)});
}

}  // namespace listas
