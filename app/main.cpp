// The game's entry point on Linux.
int main()
{
    return 0;
}
