#include "shell/about_text.h"

#include "platform/terminal/cp850_literal.h"

namespace vermol {

// Items begin with "   - " and go on with five blanks.
const std::array<std::string_view, kAboutLines> kAboutText = {
    "EL NOMBRE DEL PROGRAMA.",
    "   - \"Vermol\" es un nombre inventado para esta herramienta: no designa a ninguna",
    "     persona, lugar ni marca.",
    "   - Recuerda la palabra latina \"verum\", lo verdadero: la búsqueda del remedio"_cp850,
    "     que corresponde de verdad al estado entero del paciente.",
    "   - Su final evoca la \"mol\", unidad de la materia, porque el programa toma cada",
    "     remedio como un todo y compara totalidades, no síntomas aislados."_cp850,
    "   - Así, el nombre resume el método: lo verdadero buscado en la totalidad."_cp850,
    " ",
    "EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.",
    "   - El objetivo del programa es facilitar la tarea a los que quieren practicar",
    "     la homeopatia desde el enfoque UNICISTA, es decir tener en cuenta el ESTADO",
    "     ENTERO del paciente para encontrarle un remedio (a ser posible) único."_cp850,
    "   - En efecto, este enfoque, que es el más satisfactorio para el espíritu, es"_cp850,
    "     también el màs exigente y el más difícil sin herramienta."_cp850,
    "   - Pero la herramienta puede beneficiar también a otros puntos de vista."_cp850,
    " ",
    "ESTATUTO DEL PRODUCTO.",
    "   - El programa es una herramienta gratuita; sus autores guardan sus derechos.",
    "   - Se permite dar copias gratuitas a colegas y amigos para difundir la terapia",
    "     homeopática."_cp850,
    "   - Los datos incluidos (cuestionario, materia médica, matriz de factores) son"_cp850,
    "     sólo de demostración: no son conocimiento clínico."_cp850,
};

}  // namespace vermol
