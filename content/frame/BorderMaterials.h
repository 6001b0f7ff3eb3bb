#pragma once

// The side borders' material of each theme, at "Materials/Colors/{Classic,Wood,Money,Popcorn}/Border".
void RegisterBorderMaterials();
