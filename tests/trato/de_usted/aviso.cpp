// Planted for the check: a failure message that speaks as «usted».
const char *kAviso = "No pudimos guardar tu perfil. Vuelva a intentarlo.";
