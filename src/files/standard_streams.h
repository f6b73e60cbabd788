// Standard input, output and error as a program started without them
// (`<&-`, `>&-`) must have them.
#pragma once

namespace em5 {

// Opens /dev/null in place of each of the three standard descriptors that is
// closed. Called first thing: else the first file the program or its toolkit
// opens takes the number, output meant for the terminal goes into that file
// and a read of standard input reads it.
void OpenClosedStandardStreams();

}  // namespace em5
