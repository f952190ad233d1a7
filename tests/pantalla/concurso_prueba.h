#pragma once
// The contest the screen tests run on: one edition of 2026 on one day, on
// 20 m in CW and SSB, with its Cabrillo format and the mailbox
// concurso@example.org.
#include "mainwindow/fixture_principal.h"

namespace pantalla {

inline void PreparaConcursoPrueba(prueba::CarpetaPrueba& carpeta) {
  carpeta.CreaBases(1);
  carpeta.AgregaConcurso(1, "CONCURSO PRUEBA", "2026",
                         {{"DesdeDia", "2026-03-01"},
                          {"DesdeHora", "00:00"},
                          {"HastaDia", "2026-03-01"},
                          {"HastaHora", "23:59"},
                          {"Banda14", "1"},
                          {"ModoCW", "1"},
                          {"ModoSSB", "1"}});
  carpeta.Ejecuta(
      "INSERT INTO ResumenCabrillo (NumeroOrden, EMailConcurso, AsuntoConcurso, SingleOp, CheckLog, [ALL], M20, CW, "
      "SSB, Low, AsistidoNoAplicable, TxNoAplicable, TipoEstacionNoAplicable, TimeNoAplicable, OverlayNoAplicable, "
      "RstEnviado, NumeralEnviado, RstRecibido, NumeralRecibido) VALUES (1, 'concurso@example.org', 'LISTA $', 1, 1, "
      "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
}

}  // namespace pantalla
