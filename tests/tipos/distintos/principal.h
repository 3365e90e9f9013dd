#pragma once
struct Tramo; // a declaration defines nothing
namespace principal {
enum class Destino { inicio, chat };
struct Pestana
{
    struct Tramo { int n = 0; }; // nested: another type
};
} // namespace principal
