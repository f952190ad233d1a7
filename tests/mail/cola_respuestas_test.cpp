// The queue of answers that could not be sent: each kept whole, sent again
// at every later session until it goes, given up after 7 days; and, through
// whole mail sessions against an SMTP sink that is down for two sessions,
// every answer arriving exactly once.
#include "mail/cola_respuestas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "mail/buzon_prueba.h"
#include "mail/sumidero_smtp.h"
#include "plataforma/correo/correo.h"
#include "plataforma/texto.h"

namespace mail {
namespace {

namespace fs = std::filesystem;
using pruebas_correo::Ficheros;
using pruebas_correo::LeeFichero;

constexpr std::time_t kHora = 1773489600;  // 14-03-2026 12:00:00 UTC
constexpr std::time_t kDia = 24 * 3600;

std::string Mensaje(const std::string& para, const std::string& asunto) {
  return plataforma::correo::ComponeCorreo("concurso@example.org", para, asunto, "Texto de la respuesta\r\n", true,
                                           {{"Auto-Submitted", "auto-replied"}});
}

class ColaRespuestasTest : public testing::Test {
 protected:
  void SetUp() override { prueba::HoraUtc(); }
  std::string Pendientes() const { return tmp_.Ruta() + "/" + kCarpetaRespuestasPendientes; }
  std::string Abandonadas() const { return tmp_.Ruta() + "/" + kCarpetaRespuestasAbandonadas; }
  pruebas_correo::CarpetaTemporal tmp_;
};

TEST_F(ColaRespuestasTest, GuardaCadaRespuestaEnteraEnUnFicheroYLaLeeIgual) {
  ColaRespuestas cola(tmp_.Ruta());
  EXPECT_EQ(cola.Pendientes(), 0u);
  const std::string m1 = Mensaje("qq1abc@example.org", "Confirmando LISTA CONCURSO ÁÉ");
  const std::string m2 = Mensaje("qq2xyz@example.org", "Errores en el E-MAIL enviado");
  ASSERT_TRUE(cola.Guarda("concurso@example.org", "qq1abc@example.org", "Confirmando LISTA CONCURSO ÁÉ", m1, kHora));
  // Same second: its own file, after the first.
  ASSERT_TRUE(cola.Guarda("concurso@example.org", "qq2xyz@example.org", "Errores en\r\nel E-MAIL", m2, kHora));
  EXPECT_EQ(cola.Pendientes(), 2u);
  EXPECT_EQ(Ficheros(Pendientes()), (std::vector<std::string>{"20260314-120000-0001.eml", "20260314-120000-0002.eml"}));

  const std::vector<RespuestaPendiente> leidas = cola.Lee();
  ASSERT_EQ(leidas.size(), 2u);
  EXPECT_EQ(leidas[0].destinatario, "qq1abc@example.org");
  EXPECT_EQ(leidas[0].remitente, "concurso@example.org");
  EXPECT_EQ(leidas[0].asunto, "Confirmando LISTA CONCURSO ÁÉ");
  EXPECT_EQ(leidas[0].guardada, kHora);
  EXPECT_EQ(leidas[0].mensaje, m1);
  // A value that would break its line stays on it.
  EXPECT_EQ(leidas[1].asunto, "Errores en  el E-MAIL");
  EXPECT_EQ(leidas[1].mensaje, m2);
  // The queue's own lines in Windows-1252, the mail byte for byte after them.
  const std::string bytes = LeeFichero(Pendientes() + "/20260314-120000-0001.eml");
  EXPECT_EQ(bytes,
            "Remitente: concurso@example.org\r\nDestinatario: qq1abc@example.org\r\n"
            "Asunto: Confirmando LISTA CONCURSO \xC1\xC9\r\nGuardada: 1773489600\r\n\r\n" +
                m1);
}

TEST_F(ColaRespuestasTest, ReenviaLaMasAntiguaPrimeroYSeDetieneCuandoLaSalidaFalla) {
  ColaRespuestas cola(tmp_.Ruta());
  std::map<std::string, std::string> mensajes;
  for (int i = 0; i < 4; ++i) {
    const std::string para = "qq" + std::to_string(i) + "@example.org";
    mensajes[para] = Mensaje(para, "Asunto");
    ASSERT_TRUE(cola.Guarda("concurso@example.org", para, "Asunto", mensajes[para], kHora + i));
  }
  // A temporary left by a stop while one was written is no answer.
  std::ofstream(Pendientes() + "/20260314-120009-0001.eml.~tmp") << "cortado";

  // Each case: what the way out answers per recipient, and what is left.
  struct Caso {
    const char* nombre;
    std::map<std::string, EnvioPendiente> salida;  // missing: sent
    std::vector<std::string> intentadas;
    std::size_t enviadas, pendientes;
  };
  const Caso casos[] = {
      {"la salida cae en la segunda: nada más se intenta",
       {{"qq1@example.org", EnvioPendiente::Fallida}},
       {"qq0@example.org", "qq1@example.org"},
       1,
       3},
      {"un destinatario rechazado no detiene a los demás",
       {{"qq1@example.org", EnvioPendiente::Rechazada}},
       {"qq1@example.org", "qq2@example.org", "qq3@example.org"},
       2,
       1},
      {"la que quedaba sale", {}, {"qq1@example.org"}, 1, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::string> intentadas;
    const ResultadoReenvio r = cola.Reenvia(
        [&](const RespuestaPendiente& p) {
          intentadas.push_back(p.destinatario);
          EXPECT_EQ(p.mensaje, mensajes[p.destinatario]);
          const auto i = c.salida.find(p.destinatario);
          return i == c.salida.end() ? EnvioPendiente::Enviada : i->second;
        },
        kHora + kDia);
    EXPECT_EQ(intentadas, c.intentadas);
    EXPECT_EQ(r.enviadas, c.enviadas);
    EXPECT_EQ(r.pendientes, c.pendientes);
    EXPECT_EQ(cola.Pendientes(), c.pendientes);
    EXPECT_TRUE(r.incidencias.empty());
  }
}

TEST_F(ColaRespuestasTest, TrasSieteDiasSeAbandonaConSuIncidenciaYQuedaAparte) {
  ColaRespuestas cola(tmp_.Ruta());
  ASSERT_TRUE(cola.Guarda("concurso@example.org", "vieja@example.org", "Confirmando LISTA X",
                          Mensaje("vieja@example.org", "Confirmando LISTA X"), kHora));
  ASSERT_TRUE(cola.Guarda("concurso@example.org", "nueva@example.org", "Confirmando LISTA X",
                          Mensaje("nueva@example.org", "Confirmando LISTA X"), kHora + kDia));
  // A file that is no answer of the queue.
  std::ofstream(Pendientes() + "/20260314-130000-0001.eml") << "sin cabecera";

  std::vector<std::string> intentadas;
  auto falla = [&](const RespuestaPendiente& p) {
    intentadas.push_back(p.destinatario);
    return EnvioPendiente::Fallida;
  };
  // Just short of 7 days: both are still tried (the first fails the way out).
  ResultadoReenvio r = cola.Reenvia(falla, kHora + kPlazoRespuestasPendientes - 1);
  EXPECT_EQ(intentadas, std::vector<std::string>{"vieja@example.org"});
  ASSERT_EQ(r.incidencias.size(), 1u);
  EXPECT_EQ(r.incidencias[0], "La respuesta pendiente 20260314-130000-0001.eml no se puede leer: queda en " +
                                  std::string(kCarpetaRespuestasAbandonadas) + "/20260314-130000-0001.eml");
  EXPECT_EQ(r.pendientes, 2u);

  intentadas.clear();
  r = cola.Reenvia(falla, kHora + kPlazoRespuestasPendientes);
  EXPECT_EQ(intentadas, std::vector<std::string>{"nueva@example.org"});
  ASSERT_EQ(r.incidencias.size(), 1u);
  EXPECT_EQ(r.incidencias[0],
            "La respuesta a vieja@example.org (\"Confirmando LISTA X\") no se ha podido enviar "
            "en 7 días: se abandona y queda en RespuestasAbandonadas/20260314-120000-0001.eml");
  EXPECT_EQ(cola.Pendientes(), 1u);
  // Kept whole for the organiser.
  EXPECT_EQ(Ficheros(Abandonadas()),
            (std::vector<std::string>{"20260314-120000-0001.eml", "20260314-130000-0001.eml"}));
  EXPECT_NE(LeeFichero(Abandonadas() + "/20260314-120000-0001.eml").find("To: vieja@example.org"), std::string::npos);
}

// Whole mail sessions, as the mail window runs them, against a sink that
// refuses every mail for two sessions and then takes them.
class ColaEnSesiones : public prueba::BuzonPrueba {
 protected:
  void SetUp() override {
    prueba::BuzonPrueba::SetUp();
    cerrado_ = tmp_.Ruta() + "/salida-cerrada";
    std::ofstream(cerrado_) << "";
    sumidero_ = std::make_unique<pruebas_sumidero::SumideroSmtp>(tmp_.Ruta() + "/sumidero",
                                                                 std::vector<std::string>{"--cerrado", cerrado_});
    ASSERT_TRUE(sumidero_->Arranca());
  }
  // Adds mails to the Maildir inbox, unread.
  void Llegan(const std::vector<prueba::Correo>& correos) {
    for (const prueba::Correo& c : correos) {
      const std::string f = trabajo_ + "/Correo/new/llega-" + std::to_string(++llegados_);
      std::ofstream(f, std::ios::binary) << prueba::Compone(c);
    }
  }
  void Perfil() {
    std::ofstream perfil(trabajo_ + "/PerfilCorreo.txt");
    perfil << "Entrada=Correo\r\nSmtp=smtp://127.0.0.1:" << sumidero_->Puerto()
           << "\r\nRemitente=concurso@example.org\r\n";
  }

  std::string cerrado_;
  std::unique_ptr<pruebas_sumidero::SumideroSmtp> sumidero_;
  int llegados_ = 0;
};

TEST_P(ColaEnSesiones, CadaRespuestaLlegaUnaVezCuandoLaSalidaVuelve) {
  const std::string c = "concurso@example.org";
  Buzon(std::vector<prueba::Correo>{
      {"qq1abc@example.org", c, "LISTA QQ1ABC", {{"qq1abc.cbr", prueba::Log("QQ1ABC.LOG")}}},
      {"ea1sin@example.org", c, "LISTA QQ1ABC", {}},
  });
  Perfil();
  ColaRespuestas cola(trabajo_);

  // Session 1: both answers refused, each reported and kept; the mails are
  // taken in and leave the inbox all the same.
  Sesion();
  EXPECT_EQ(ventana_.avisos.size(), 2u);
  for (const std::string& a : ventana_.avisos)
    EXPECT_EQ(a.rfind("Ha ocurrido un error durante el envío:  ", 0), 0u) << a;
  EXPECT_TRUE(ventana_.fallos.empty());
  EXPECT_EQ(cola.Pendientes(), 2u);
  EXPECT_TRUE(Ficheros(trabajo_ + "/Correo/new").empty());

  // Session 2: a third mail; the queue is tried again and still refused
  // (one try: the way out is down), the new answer joins it. The answers
  // tried again are not reported again.
  Llegan({{"qq6stu@example.org", c, "LISTA QQ6STU", {{"QQ6STU.LOG", prueba::Log("QQ6STU.LOG")}}}});
  ventana_.avisos.clear();
  Sesion();
  EXPECT_EQ(ventana_.avisos.size(), 1u);
  EXPECT_EQ(cola.Pendientes(), 3u);
  EXPECT_TRUE(prueba::Entregados(sumidero_->Buzon()).empty());

  // The way out is back: the next session sends the queue, oldest first,
  // and empties it; the one after sends nothing more.
  fs::remove(cerrado_);
  ventana_.avisos.clear();
  Sesion();
  Sesion();
  EXPECT_TRUE(ventana_.avisos.empty());
  EXPECT_TRUE(ventana_.fallos.empty());
  EXPECT_EQ(cola.Pendientes(), 0u);
  const std::vector<prueba::Entregado> llegadas = prueba::Entregados(sumidero_->Buzon());
  std::vector<std::pair<std::string, std::string>> quien;
  for (const prueba::Entregado& e : llegadas) quien.emplace_back(e.para, e.asunto);
  EXPECT_EQ(quien, (std::vector<std::pair<std::string, std::string>>{
                       {"ea1sin@example.org", "Errores en el E-MAIL enviado"},
                       {"qq1abc@example.org", "Confirmando LISTA CONCURSO PRUEBA"},
                       {"qq6stu@example.org", "Confirmando LISTA CONCURSO PRUEBA"},
                   }));
  // Each as it was written, with the text of its filed copy.
  for (const prueba::Entregado& e : llegadas)
    if (e.para == "qq1abc@example.org") EXPECT_NE(e.texto.find("ADJUNTO: QQ1ABC.LOG"), std::string::npos) << e.texto;
}

TEST_P(ColaEnSesiones, ConNotificacionesApagadasLaColaEspera) {
  const std::string c = "concurso@example.org";
  Buzon(std::vector<prueba::Correo>{
      {"qq1abc@example.org", c, "LISTA QQ1ABC", {{"qq1abc.cbr", prueba::Log("QQ1ABC.LOG")}}}});
  Perfil();
  Sesion();
  ColaRespuestas cola(trabajo_);
  ASSERT_EQ(cola.Pendientes(), 1u);
  fs::remove(cerrado_);
  // The operator has the network off on purpose: nothing goes.
  ventana_.sinNotificaciones = true;
  Sesion();
  EXPECT_EQ(cola.Pendientes(), 1u);
  EXPECT_TRUE(prueba::Entregados(sumidero_->Buzon()).empty());
  ventana_.sinNotificaciones = false;
  Sesion();
  EXPECT_EQ(cola.Pendientes(), 0u);
  EXPECT_EQ(prueba::Entregados(sumidero_->Buzon()).size(), 1u);
}

// An answer that can neither be sent nor kept leaves its mail unread: the
// next session takes it in again, and the answer still arrives once.
TEST_P(ColaEnSesiones, UnaRespuestaQueNoSePuedeGuardarDejaSuCorreoSinLeer) {
  const std::string c = "concurso@example.org";
  Buzon(std::vector<prueba::Correo>{
      {"qq1abc@example.org", c, "LISTA QQ1ABC", {{"qq1abc.cbr", prueba::Log("QQ1ABC.LOG")}}}});
  Perfil();
  // The queue's name taken by a file.
  std::ofstream(trabajo_ + "/" + kCarpetaRespuestasPendientes) << "no es una carpeta";
  Sesion();
  ASSERT_EQ(ventana_.fallos.size(), 1u);
  EXPECT_NE(ventana_.fallos[0].find("No se puede guardar la respuesta no enviada"), std::string::npos)
      << ventana_.fallos[0];
  EXPECT_NE(ventana_.fallos[0].find("El E-MAIL queda sin leer"), std::string::npos) << ventana_.fallos[0];
  EXPECT_EQ(Ficheros(trabajo_ + "/Correo/new").size(), 1u);

  // The queue can be written again: the mail is taken in and its answer
  // kept; then the way out is back.
  fs::remove(trabajo_ + "/" + kCarpetaRespuestasPendientes);
  ventana_.fallos.clear();
  Sesion();
  EXPECT_TRUE(ventana_.fallos.empty());
  EXPECT_TRUE(Ficheros(trabajo_ + "/Correo/new").empty());
  EXPECT_EQ(ColaRespuestas(trabajo_).Pendientes(), 1u);
  fs::remove(cerrado_);
  Sesion();
  Sesion();
  const std::vector<prueba::Entregado> llegadas = prueba::Entregados(sumidero_->Buzon());
  ASSERT_EQ(llegadas.size(), 1u);
  EXPECT_EQ(llegadas[0].para, "qq1abc@example.org");
  EXPECT_EQ(llegadas[0].asunto, "Confirmando LISTA CONCURSO PRUEBA");
}

INSTANTIATE_TEST_SUITE_P(Buzon, ColaEnSesiones, testing::Values(prueba::Tipo::kMaildir));

}  // namespace
}  // namespace mail
