#pragma once

// While it lives, standard error goes nowhere: libpng writes its complaints
// about a damaged picture straight to it, before and in other words than
// the command that tells the problem with the file it concerns.
class TQuietDecoders
{
public:
    TQuietDecoders();
    ~TQuietDecoders();
    TQuietDecoders(const TQuietDecoders &) = delete;
    TQuietDecoders &operator=(const TQuietDecoders &) = delete;

private:
    int FSavedError = -1;
};
