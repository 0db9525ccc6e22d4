#pragma once

class CEditClr;
class UserPrompts;

// The dialog framework's check of a number field: a whole number within
// [min, max] passes into value; anything else shows the framework's range
// message, focuses the field with its text selected and gives false, so the
// dialog changes nothing and stays open.
bool ReadIntegerField(UserPrompts& prompts, CEditClr& field, int min, int max, int& value);
