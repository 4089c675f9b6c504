#pragma once
// Registers every component type of the engine and of the game with the type registry.
void RegisterAllTypes();

// One function per game folder, beside its classes (register.cpp in each folder).
void RegisterHostTypes();
void RegisterShellTypes();
void RegisterMenuTypes();
void RegisterPlayTypes();
void RegisterWardrobeTypes();
void RegisterAudioGameTypes();
void RegisterLocalisationTypes();
void RegisterLayoutTypes();
void RegisterCatalogueTypes();
