// The reader settings screens: the CCD reader's and the 2D imager's menu trees and their leaves.
#pragma once

// The supervisor's "5.Scanner": by the engine fitted, the CCD or the imager menu tree inside a
// configuration phase; nothing for an engine without settings screens.
void SupMenu_Scanner();
