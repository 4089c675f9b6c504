#pragma once
namespace platform {
// Registers every engine component type with the type registry (core first). Each engine folder
// has its own Register...Types() beside its classes.
void RegisterEngineTypes();

void RegisterRenderTypes();   // render/: Camera, SpriteRenderer, MeshRenderer, TextMesh, ...
void RegisterPhysicsTypes();  // physics/: BoxCollider, BoxCollider2D
void RegisterUiTypes();       // ui/: Canvas, RectTransform, Image, Text, Button, Scrollbar, ...
void RegisterAnimTypes();     // anim/: Animation, Animator, ParticleSystem
void RegisterAudioTypes();    // audio/: AudioSource, AudioListener
}  // namespace platform
