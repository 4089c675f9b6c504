#pragma once
// Registers this folder's component types with the type registry (called once by app/).
void RegisterPhotoTypes();
