#pragma once

namespace plat {

// Sizes in the program are given in twips (1/1440 inch): 15 twips are one pixel at 96 dpi,
// scaled by the screen's logical dpi.
int twips(int n);
// The other way round, for reading a size back.
int aTwips(int pixeles);

}  // namespace plat
