// Planted for the check. Revise: a comment is no text the lawyer reads.
const char *kAviso = "No pudimos guardar tu perfil. Vuelve a intentarlo.";
const char *kPista = "Busca una norma por su nombre…";
const char *kCita = R"(La apelación permite que un tribunal superior revise lo resuelto.)";
