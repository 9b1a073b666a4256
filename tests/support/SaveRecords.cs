// The game's two save records as .NET declares them, for the programs that read or write saves
// with .NET's own BinaryFormatter (Mono): the save-file peer test and the crash campaign.
using System;
using System.Collections.Generic;

[Serializable]
public class Player_Data {
    public int level;
    public Player_Data(int Level) { level = Level; }
}

[Serializable]
public class CharactorData {
    public Dictionary<string, string> ownedCharactors = new Dictionary<string, string>();
    public string currentCharactorId;
}
