// The mail profile: what a missing or wrong one tells at sign-on, and the
// default that a new working folder gets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plataforma/correo/correo.h"
#include "plataforma/correo/servidores.h"
#include "soporte/procesos.h"

namespace fs = std::filesystem;
using namespace plataforma::correo;
using namespace pruebas_correo;

namespace {

TEST(PerfilCorreo, AMissingOrWrongProfileIsASignOnFailureThatSaysWhy) {
  struct Caso {
    const char* contenido;  // nullptr: no profile at all
    const char* motivo;     // part of the description
  };
  const Caso casos[] = {
      {nullptr, "PerfilCorreo.txt"},
      {"Entrada=\r\n", "Entrada="},
      {"; solo un comentario\r\n", "Entrada="},
      {"Buzon=Correo\r\n", "Buzon"},
      {"Entrada Correo\r\n", "línea 1"},
      {"Entrada=imaps://concurso:secreto@imap.example.org/INBOX\r\n", ".netrc"},
      {"Entrada=pop3://pop.example.org/\r\n", "pop3://"},
      {"Entrada=imap://\r\n", "imap://"},
      {"Entrada=Correo\r\nSmtp=smtp://smtp.example.org\r\n", "remitente"},
      {"Entrada=Correo\r\nRemitente=yo\r\n", "línea 2"},
      {"Entrada=NoExiste\r\n", "NoExiste"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.contenido ? c.contenido : "(sin perfil)");
    CarpetaTemporal tmp;
    fs::create_directories(tmp.Ruta() + "/Correo/new");
    if (c.contenido) std::ofstream(tmp.Ruta() + "/PerfilCorreo.txt") << c.contenido;
    SesionCorreo s(tmp.Ruta());
    EXPECT_FALSE(s.IniciarSesion());
    EXPECT_EQ(s.UltimoError().numero, kCorreoFalloInicioSesion);
    EXPECT_NE(s.UltimoError().descripcion.find(c.motivo), std::string::npos) << s.UltimoError().descripcion;
    EXPECT_FALSE(s.SesionIniciada());
  }
}

TEST(PerfilCorreo, NamesAndKeysAreFoundWithoutRegardToCase) {
  CarpetaTemporal tmp;
  LlenaMaildir(tmp.Ruta() + "/correo", {{"02-log.eml", false, 1773482400}});
  std::ofstream(tmp.Ruta() + "/perfilcorreo.TXT") << "# comentario\r\n ENTRADA = CORREO \r\nremitente=a@example.org\r\n";
  PerfilCorreo p;
  ErrorCorreo e;
  ASSERT_TRUE(LeePerfilCorreo(tmp.Ruta(), p, e)) << e.descripcion;
  EXPECT_EQ(p.entrada, "CORREO");
  EXPECT_EQ(p.smtp, "");
  EXPECT_EQ(p.remitente, "a@example.org");
  SesionCorreo s(tmp.Ruta());
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion;
  ASSERT_TRUE(s.LeerNoLeidos());
  EXPECT_EQ(s.NumeroCorreos(), 1);
}

// The working folder that ./run prepares reads a mail dropped into
// Correo/new/ and writes answers into Correo/Salida/, with no server.
TEST(PerfilCorreo, ANewWorkingFolderWorksWithNoServer) {
  CarpetaTemporal tmp;
  const std::string carpeta = tmp.Ruta() + "/Trovalis";
  soporte::Orden orden;
  orden.argumentos = {std::string(TROVALIS_RAIZ) + "/scripts/preparar-carpeta", tmp.Ruta() + "/sin-build", carpeta};
  orden.salida = tmp.Ruta() + "/preparar-carpeta.log";
  ASSERT_EQ(soporte::Ejecuta(orden), 0) << LeeFichero(orden.salida);
  std::string perfil = LeeFichero(carpeta + "/PerfilCorreo.txt");
  EXPECT_NE(perfil.find("Entrada=Correo\r\n"), std::string::npos) << perfil;
  fs::copy_file(std::string(TROVALIS_DATOS_PRUEBA) + "/correo/02-log.eml", carpeta + "/Correo/new/1.eml");

  SesionCorreo s(carpeta);
  ASSERT_TRUE(s.IniciarSesion()) << s.UltimoError().descripcion;
  ASSERT_TRUE(s.LeerNoLeidos());
  ASSERT_EQ(s.NumeroCorreos(), 1);
  ASSERT_TRUE(s.SeleccionarCorreo(0));
  EXPECT_EQ(s.NombreAdjunto(0), "EA1ABC.LOG");
  ASSERT_TRUE(s.EnviarMensaje(s.DireccionRemitente(), "Confirmando LISTA", "Gracias.\r\n"));
  EXPECT_EQ(Ficheros(carpeta + "/Correo/Salida/new").size(), 1u);
  ASSERT_TRUE(s.BorrarCorreo());
  s.CerrarSesion();
  EXPECT_TRUE(Ficheros(carpeta + "/Correo/new").empty());
  EXPECT_EQ(Ficheros(carpeta + "/Correo/.Trash/cur").size(), 1u);

  // A second run keeps the profile the organiser edited.
  std::ofstream(carpeta + "/PerfilCorreo.txt") << "Entrada=imaps://yo@imap.example.org/INBOX\r\n";
  ASSERT_EQ(soporte::Ejecuta(orden), 0) << LeeFichero(orden.salida);
  EXPECT_EQ(LeeFichero(carpeta + "/PerfilCorreo.txt"), "Entrada=imaps://yo@imap.example.org/INBOX\r\n");
}

}  // namespace
