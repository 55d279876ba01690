#pragma once

#include <string>
#include <string_view>

namespace vendrok::platform {

// The small text routines the controls and the form storage share. Texts are
// UTF-8 and the routines count characters, not bytes: positions are 1-based
// character positions, and a character set is given as a text listing its
// characters (for example " ,").

// True when every character of s is in charSet (true for the empty text).
bool AllCharsIn(std::string_view s, std::string_view charSet);

// s with every occurrence of find replaced, left to right; replaced text is
// not scanned again; an empty find leaves s as it is.
std::string ReplaceSubstr(std::string_view s, std::string_view find, std::string_view replace);

// s without any character c.
std::string RemoveChars(std::string_view s, char32_t c);

// Leading, trailing or both kinds of blanks removed (the space character only).
std::string TrimLeadBlanks(std::string_view s);
std::string TrimTrailBlanks(std::string_view s);
std::string TrimBothBlanks(std::string_view s);

// n copies of c; empty when n is below 1.
std::string CharString(char32_t c, int n);

// Words are the longest runs of characters not in delims.
int CountWords(std::string_view s, std::string_view delims);
// Position of the first character of word n (from 1); 0 when there are fewer words.
int WordStartPos(int n, std::string_view s, std::string_view delims);
// Word n (from 1); empty when there are fewer words.
std::string NthWord(int n, std::string_view s, std::string_view delims);
// The characters from pos up to the next delimiter or the end; pos then moves
// past them and past one delimiter when one follows. Two delimiters in a row
// give an empty word for the gap.
std::string NextWord(std::string_view s, int& pos, std::string_view delims);

// XOR with the key's bytes in turn, written as two lower-case hexadecimal
// digits per byte. Text and key are taken as their Windows-1251 bytes, so a
// coded value reads the same in any file written the classic way. An empty
// key gives the plain hexadecimal form.
std::string XorHexEncode(std::string_view key, std::string_view s);
// The reverse: a pair that is no hexadecimal number stands for a blank (32)
// before the XOR; an odd last digit is ignored.
std::string XorHexDecode(std::string_view key, std::string_view hex);

} // namespace vendrok::platform
