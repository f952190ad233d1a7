// The lines a contest's profile adds to the answers and to the result mails:
// each appears exactly where the profile recognises the contest's name, and
// nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "database/concursos_especiales.h"
#include "mail/envios_resultados.h"
#include "mail/recepcion.h"

namespace mail {
namespace {

using concursos::PerfilConcurso;

bool Contiene(const std::vector<std::string>& v, const std::string& linea) {
  return std::find(v.begin(), v.end(), linea) != v.end();
}

std::string LineaOrganizador(std::string_view nombre) {
  return "Información y reclamaciones sobre el concurso: diríjase a la Organización del " + std::string(nombre) + ".";
}
const std::string kActividades = "Actividades del organizador: consulte los comunicados de la Organización.";
const std::string kAyuda =
    "Se le prestará toda la ayuda posible para adaptar un cabrillo obtenido con otros programas.";
const std::string kReclamaciones =
    ".- Para más información o reclamaciones sobre el concurso contacte con r@example.org";

// Where each text of the answers and result mails shows.
struct Presencia {
  bool organizador_informe, organizador_confirmacion, organizador_resultados, reclamaciones, ayuda_informe,
      ayuda_confirmacion;
  bool operator==(const Presencia&) const = default;
};

Presencia Observa(std::string_view nombre) {
  const std::vector<std::string> informe = PieInformeErrores(nombre);
  const std::vector<std::string> confirmacion = TextoConfirmacion(nombre, "01/05/2026", "EA1AAA.LOG", "EA1AAA");
  const std::vector<std::string> resultados = TextoAgradecimiento(nombre, "r@example.org", "");
  const std::string organizador = LineaOrganizador(nombre);
  // Both lines, then a blank line; in the answers, just before the program's lines.
  auto dos = [&](const std::vector<std::string>& v, bool respuesta) {
    const auto i = std::find(v.begin(), v.end(), organizador);
    if (v.end() - i < 4 || i[1] != kActividades || !i[2].empty()) return false;
    return !respuesta || i[3] == "Procesado por el Vigilor de Brelmont, programa Universal de ";
  };
  return {dos(informe, true),        dos(confirmacion, true),
          dos(resultados, false),    Contiene(resultados, kReclamaciones),
          Contiene(informe, kAyuda), Contiene(confirmacion, kAyuda)};
}

std::ostream& operator<<(std::ostream& o, const Presencia& p) {
  return o << "organizador " << p.organizador_informe << p.organizador_confirmacion << p.organizador_resultados
           << " reclamaciones " << p.reclamaciones << " ayuda " << p.ayuda_informe << p.ayuda_confirmacion;
}

TEST(PerfilEnLasRespuestas, CadaTextoEspecialLoDaElPerfil) {
  struct Caso {
    std::string_view nombre;
    Presencia esperada;
  };
  // The organiser's lines go to both answers and stand instead of the
  // claims line of the result mails; the Cabrillo help goes to the error
  // report only.
  const Presencia ninguna{false, false, false, true, false, false};
  const Presencia organizador{true, true, true, false, false, false};
  const Presencia ayuda{false, false, false, true, true, false};
  const Caso casos[] = {
      {"CONCURSO PRUEBA", ninguna},
      {"50RS-VHF", organizador},
      {"50RS-VHF 2026", organizador},
      {"50RS-VHFX", organizador},
      // Recognised only at the name's beginning, case and blanks counting.
      {"XX 50RS-VHF", ninguna},
      {" 50RS-VHF", ninguna},
      {"50rs-vhf 2026", ninguna},
      {"50RS VHF", ninguna},
      {"SPRINT DCE 1.0", ayuda},
      {"SPRINT DCE 1.0 2012", ninguna},
      {"50RS-VHF SPRINT DCE 1.0", organizador},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre));
    EXPECT_EQ(Observa(c.nombre), c.esperada);
    // The texts follow the profile's fields, as every subsystem asks them.
    EXPECT_EQ(c.esperada.organizador_informe, concursos::Tiene(c.nombre, &PerfilConcurso::lineas_organizador));
    EXPECT_EQ(c.esperada.ayuda_informe, concursos::Tiene(c.nombre, &PerfilConcurso::ayuda_cabrillo));
  }
}

TEST(PerfilEnLasRespuestas, TodoPerfilConLineasDelOrganizadorLasDa) {
  int perfiles = 0;
  for (const PerfilConcurso* p : concursos::kPerfiles) {
    SCOPED_TRACE(std::string(p->nombre));
    const Presencia vista = Observa(p->nombre);
    EXPECT_EQ(vista.organizador_informe, p->lineas_organizador);
    EXPECT_EQ(vista.organizador_confirmacion, p->lineas_organizador);
    EXPECT_EQ(vista.organizador_resultados, p->lineas_organizador);
    EXPECT_EQ(vista.reclamaciones, !p->lineas_organizador);
    EXPECT_EQ(vista.ayuda_informe, p->ayuda_cabrillo);
    EXPECT_FALSE(vista.ayuda_confirmacion);
    perfiles += p->lineas_organizador;
  }
  EXPECT_GE(perfiles, 1);
}

}  // namespace
}  // namespace mail
