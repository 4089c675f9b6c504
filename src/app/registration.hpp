#pragma once
// Registers every component type of the engine and of the game with the type registry.
void RegisterAllTypes();
