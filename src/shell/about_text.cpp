#include "shell/about_text.h"

namespace vermol {

// Items begin with "   - " and go on with five blanks; cp850 escapes: \x82 é, \xA0 á, \xA1 í,
// \xA2 ó, \xA3 ú, \x85 à.
const std::array<std::string_view, kAboutLines> kAboutText = {
    "EL NOMBRE DEL PROGRAMA.",
    "   - \"Vermol\" es un nombre inventado para esta herramienta: no designa a ninguna",
    "     persona, lugar ni marca.",
    "   - Recuerda la palabra latina \"verum\", lo verdadero: la b\xA3squeda del remedio",
    "     que corresponde de verdad al estado entero del paciente.",
    "   - Su final evoca la \"mol\", unidad de la materia, porque el programa toma cada",
    "     remedio como un todo y compara totalidades, no s\xA1ntomas aislados.",
    "   - As\xA1, el nombre resume el m\x82todo: lo verdadero buscado en la totalidad.",
    " ",
    "EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.",
    "   - El objetivo del programa es facilitar la tarea a los que quieren practicar",
    "     la homeopatia desde el enfoque UNICISTA, es decir tener en cuenta el ESTADO",
    "     ENTERO del paciente para encontrarle un remedio (a ser posible) \xA3nico.",
    "   - En efecto, este enfoque, que es el m\xA0s satisfactorio para el esp\xA1ritu, es",
    "     tambi\x82n el m\x85s exigente y el m\xA0s dif\xA1" "cil sin herramienta.",
    "   - Pero la herramienta puede beneficiar tambi\x82n a otros puntos de vista.",
    " ",
    "ESTATUTO DEL PRODUCTO.",
    "   - El programa es una herramienta gratuita; sus autores guardan sus derechos.",
    "   - Se permite dar copias gratuitas a colegas y amigos para difundir la terapia",
    "     homeop\xA0tica.",
    "   - Los datos incluidos (cuestionario, materia m\x82" "dica, matriz de factores) son",
    "     s\xA2lo de demostraci\xA2n: no son conocimiento cl\xA1nico.",
};

}  // namespace vermol
